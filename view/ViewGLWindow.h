#pragma once
// The window the main view's frames are drawn into: a GL window embedded in the view, shown by the
// window system as it is (no composition of the toolkit over it). Its GL entry points are the view's
// own, and the input it receives goes to the view.
#include <QOpenGLWindow>

class QOrvalon3View;

class ViewGLWindow : public QOpenGLWindow
{
    Q_OBJECT
  public:
    explicit ViewGLWindow(QOrvalon3View &view);

  protected:
    // The view's initializeGL, resizeGL (size in the window's logical pixels, context current) and
    // paintGL (the window's back buffer bound, viewport over the whole window).
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    // Pointer, wheel, key, touch and tablet events are sent to the view, their places in the window's
    // pixels (the sky picture's); the view's answer is this window's.
    bool event(QEvent *event) override;

  private:
    QOrvalon3View &view;
};

#pragma once
// The window the main view's frames are drawn into: a GL window embedded in the view, shown by the
// window system as it is (no composition of the toolkit over it). Its GL entry points are the view's
// own, and the input it receives goes to the view.
#include <QOpenGLWindow>

#include <memory>

class QOpenGLFramebufferObject;
class QOrvalon3View;

class ViewGLWindow : public QOpenGLWindow
{
    Q_OBJECT
  public:
    explicit ViewGLWindow(QOrvalon3View &view);
    ~ViewGLWindow() override;

    // Schedules a frame drawn by the view, once the events already posted are handled (nothing while
    // the window is not exposed).
    void RequestFrame();
    // The framebuffer the view's frames are drawn into, made or resized to the window's size in device
    // pixels, bound, the viewport over it; its name.
    GLuint BindFrame();
    // Its name (0 before the first frame).
    GLuint FrameFramebuffer() const;
    // Copies its colour to the window's back buffer (the default framebuffer left bound).
    void ShowFrame();
    // The view is being destroyed: nothing is handed to it any more (the window goes after it, with
    // the view's widgets).
    void DetachView();

  protected:
    // The view's initializeGL, resizeGL (size in the window's logical pixels, context current) and
    // paintGL. The view draws into a framebuffer of the window's size (colour with alpha, depth and
    // stencil), which is then copied to the window's back buffer: a still picture is shown again as
    // it was drawn when the window system asks for a paint with no frame asked for since the last
    // one (part of the window shown again after a box moved off it). The view's GL start may show a
    // message box, whose event loop resizes and exposes the window: until the view's initializeGL
    // has returned, a resize waits for the one that follows it and a frame is black.
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    // Pointer, wheel, key, touch and tablet events are sent to the view, their places in the window's
    // pixels (the sky picture's); the view's answer is this window's.
    bool event(QEvent *event) override;

  private:
    QOrvalon3View *view;      // null once detached
    bool initialized = false; // the view's initializeGL has returned
    bool frameAsked = false;  // RequestFrame since the last frame the view drew
    // The framebuffer of the view's frames, holding the last one.
    std::unique_ptr<QOpenGLFramebufferObject> frame;
    // Deletes it (before the window's surface or the window goes).
    void ReleaseFrame();
};

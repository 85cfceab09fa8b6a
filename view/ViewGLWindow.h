#pragma once
// The window the main view's frames are drawn into: a GL window embedded in the view, shown by the
// window system as it is (no composition of the toolkit over it). Its GL entry points are the view's
// own, and the input it receives goes to the view.
#include <QImage>
#include <QOpenGLWindow>
#include <QSize>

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
    // A frame drawn by the view now, copied to the window's back buffer and read back from it, not
    // swapped (null before the window was first shown).
    QImage GrabFrame();
    // The view is being destroyed: nothing is handed to it any more (the window goes after it, with
    // the view's widgets).
    void DetachView();

  protected:
    // The view's initializeGL, resizeGL (size in the window's logical pixels, context current) and
    // paintGL. A frame asked for, or one at a new size, is drawn by the view straight into the
    // window's back buffer (colour, depth and stencil), then swapped. A paint the window system asks
    // for with no frame asked since the last one (part of the window shown again after a box moved
    // off it) shows the still picture again from a framebuffer of the window's size kept for that
    // case: the first such paint after a frame has the view draw it there, the next ones copy it to
    // the back buffer as it is. (A picture read back is drawn there too.) The view's
    // GL start may show a message box, whose event loop resizes and exposes the window: until the
    // view's initializeGL has returned, a resize waits for the one that follows it and a frame is black.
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
    QSize drawnPixels;        // size in device pixels of the last frame drawn into the window
    // The still picture shown again on the window system's paints and the picture read back, made at
    // the first of them; keptDrawn: it holds the last frame the view drew (none drawn into the window
    // since).
    std::unique_ptr<QOpenGLFramebufferObject> kept;
    bool keptDrawn = false;
    // The window's size in device pixels, the viewport set over it.
    QSize SetViewport();
    // The kept picture (drawn by the view first when drawAgain or when it is not the last frame)
    // copied to the window's back buffer, which is left bound.
    void ShowKeptFrame(const QSize &pixels, bool drawAgain);
    // Deletes the kept framebuffer (before the window's surface or the window goes).
    void ReleaseFrame();
};

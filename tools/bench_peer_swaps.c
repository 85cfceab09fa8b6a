/* Counts the frames a program shows, the same way for any program drawing with
 * GLX: loaded with LD_PRELOAD, it passes every glXSwapBuffers call on and then
 * writes to the file named by BENCH_SWAPS_FILE one line "<frames> <first sky
 * frame ns>", where the first sky frame is the first one shown whose picture
 * has at least 200 pixels brighter than black (CLOCK_REALTIME, 0 until then).
 * When BENCH_SWAPS_WINDOWS_FILE names a file too, it keeps there one line
 * "<drawable> <frames> <sky since ns>" per window that swapped (drawable as 0x
 * hex, the X window id that xwininfo -id takes), for the benchmarks that tell
 * the windows of a program apart (tools/bench_idle.sh, tools/bench_peer.sh).
 * "Sky since" is the time of the first of the window's latest run of frames
 * that each show a drawn sky (0 when its last frame shows none): away from the
 * window's edges (its icon bars and status line), either at least 30 stars
 * (points brighter than the pixels 3 to the left and to the right of them by
 * 40 levels) or a day sky (half of the pixels brighter than 60). Once such a
 * run has lasted 3 s the window's pictures are no longer read. Used by the
 * benchmarks that start a program under a display of their own
 * (tools/bench_display.sh). */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#ifndef GL_READ_FRAMEBUFFER
#define GL_READ_FRAMEBUFFER 0x8CA8
#define GL_READ_FRAMEBUFFER_BINDING 0x8CAA
#endif

typedef void (*SwapFunction)(Display *, GLXDrawable);
typedef void (*BindFramebufferFunction)(GLenum, GLuint);

static unsigned long frames;
static long long firstSkyNs;
static int out = -1;
static unsigned char *pixels;

/* Frames per window, for BENCH_SWAPS_WINDOWS_FILE; a program may swap from more than one thread. */
enum { MaxWindows = 64 };
static struct {
    GLXDrawable drawable;
    unsigned long frames;
    long long skySinceNs; /* first frame of the latest run showing a sky; 0: the last frame shows none */
    int skyKept;          /* the run has lasted 3 s: no more reading */
} windows[MaxWindows];
static int windowCount;
static int windowsOut = -1;
static pthread_mutex_t windowsLock = PTHREAD_MUTEX_INITIALIZER;

static long long nowNs(void);

/* sky: 1 the frame shows a sky, 0 it shows none, -1 not read. */
static void countWindowFrame(GLXDrawable drawable, int sky)
{
    pthread_mutex_lock(&windowsLock);
    if (windowsOut < 0) {
        const char *name = getenv("BENCH_SWAPS_WINDOWS_FILE");
        if (name)
            windowsOut = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (windowsOut >= 0) {
        int i = 0;
        while (i < windowCount && windows[i].drawable != drawable)
            ++i;
        if (i == windowCount && windowCount < MaxWindows)
            windows[windowCount++].drawable = drawable;
        if (i < windowCount) {
            ++windows[i].frames;
            if (sky >= 0 && !windows[i].skyKept) {
                if (!sky)
                    windows[i].skySinceNs = 0;
                else if (!windows[i].skySinceNs)
                    windows[i].skySinceNs = nowNs();
                else if (nowNs() - windows[i].skySinceNs >= 3000000000LL)
                    windows[i].skyKept = 1;
            }
        }
        char text[MaxWindows * 72];
        size_t n = 0;
        for (int k = 0; k < windowCount; ++k)
            n += (size_t)snprintf(text + n, sizeof text - n, "0x%lx %lu %lld\n",
                                  (unsigned long)windows[k].drawable, windows[k].frames,
                                  windows[k].skySinceNs);
        if (pwrite(windowsOut, text, n, 0) == (ssize_t)n)
            (void)ftruncate(windowsOut, (off_t)n);
    }
    pthread_mutex_unlock(&windowsLock);
}

static long long nowNs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

/* True when a window's picture (w x h, RGBA rows from the bottom) shows a sky away from its edges. */
static int skyDrawn(const unsigned char *picture, unsigned int w, unsigned int h)
{
    if (w < 64 || h < 64)
        return 0;
    unsigned long stars = 0, bright = 0, all = 0;
    for (unsigned int y = h / 8; y < h - h / 8; ++y)
        for (unsigned int x = w / 8; x < w - w / 8; ++x) {
            const unsigned char *p = picture + 4 * ((size_t)y * w + x);
            const int lum = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
            const unsigned char *l = p - 12, *r = p + 12;
            const int left = (l[0] * 3 + l[1] * 6 + l[2]) / 10, right = (r[0] * 3 + r[1] * 6 + r[2]) / 10;
            stars += lum > 90 && lum - left > 40 && lum - right > 40;
            bright += lum > 60;
            ++all;
        }
    return stars >= 30 || 2 * bright >= all;
}

/* Reads the back buffer of the window into pixels (w x h); false when it cannot. */
static int readPicture(Display *display, GLXDrawable drawable, unsigned int *width, unsigned int *height)
{
    unsigned int w = 0, h = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
    *width = w;
    *height = h;
    if (w == 0 || h == 0 || w > 8192 || h > 8192)
        return 0;
    static BindFramebufferFunction bind;
    if (!bind)
        bind = (BindFramebufferFunction)glXGetProcAddress((const GLubyte *)"glBindFramebuffer");
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    if (bind)
        bind(GL_READ_FRAMEBUFFER, 0);
    pixels = realloc(pixels, (size_t)w * h * 4);
    if (!pixels)
        return 0;
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, (GLsizei)w, (GLsizei)h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (bind)
        bind(GL_READ_FRAMEBUFFER, (GLuint)previous);
    return 1;
}

/* True when the picture read holds a drawn picture (not a blank clear). */
static int pictureDrawn(unsigned int w, unsigned int h)
{
    unsigned long lit = 0;
    for (size_t i = 0; i < (size_t)w * h; ++i) {
        const unsigned char *p = pixels + 4 * i;
        if (p[0] > 40 || p[1] > 40 || p[2] > 40)
            ++lit;
    }
    return lit >= 200;
}

void glXSwapBuffers(Display *display, GLXDrawable drawable)
{
    static SwapFunction real;
    if (!real)
        real = (SwapFunction)dlsym(RTLD_NEXT, "glXSwapBuffers");
    /* A window's picture is read while the first drawn frame or its sky is still to be seen. */
    int wanted = !firstSkyNs;
    if (getenv("BENCH_SWAPS_WINDOWS_FILE")) {
        pthread_mutex_lock(&windowsLock);
        int i = 0;
        while (i < windowCount && windows[i].drawable != drawable)
            ++i;
        wanted = wanted || i == windowCount || !windows[i].skyKept;
        pthread_mutex_unlock(&windowsLock);
    }
    /* The picture buffer is shared by the threads that swap. */
    static pthread_mutex_t pictureLock = PTHREAD_MUTEX_INITIALIZER;
    int sky = -1;
    if (wanted) {
        pthread_mutex_lock(&pictureLock);
        unsigned int w = 0, h = 0;
        if (readPicture(display, drawable, &w, &h)) {
            if (!firstSkyNs && pictureDrawn(w, h))
                firstSkyNs = nowNs();
            sky = skyDrawn(pixels, w, h);
        }
        pthread_mutex_unlock(&pictureLock);
    }
    real(display, drawable);
    countWindowFrame(drawable, sky);
    ++frames;
    if (out < 0) {
        const char *name = getenv("BENCH_SWAPS_FILE");
        if (!name)
            return;
        out = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0)
            return;
    }
    char line[64];
    const int n = snprintf(line, sizeof line, "%lu %lld\n", frames, firstSkyNs);
    if (n > 0 && pwrite(out, line, (size_t)n, 0) == n)
        (void)ftruncate(out, n);
}

/* Counts the frames a program shows, the same way for any program drawing with
 * GLX: loaded with LD_PRELOAD, it passes every glXSwapBuffers call on and then
 * writes to the file named by BENCH_SWAPS_FILE one line "<frames> <first sky
 * frame ns>", where the first sky frame is the first one shown whose picture
 * has at least 200 pixels brighter than black (CLOCK_REALTIME, 0 until then).
 * When BENCH_SWAPS_WINDOWS_FILE names a file too, it keeps there one line
 * "<drawable> <frames>" per window that swapped (drawable as 0x hex, the X
 * window id that xwininfo -id takes), for the benchmarks that tell the windows
 * of a program apart (tools/bench_idle.sh). Used by the benchmarks that start a
 * program under a display of their own (tools/bench_display.sh). */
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
} windows[MaxWindows];
static int windowCount;
static int windowsOut = -1;
static pthread_mutex_t windowsLock = PTHREAD_MUTEX_INITIALIZER;

static void countWindowFrame(GLXDrawable drawable)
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
        if (i < windowCount)
            ++windows[i].frames;
        char text[MaxWindows * 48];
        size_t n = 0;
        for (int k = 0; k < windowCount; ++k)
            n += (size_t)snprintf(text + n, sizeof text - n, "0x%lx %lu\n", (unsigned long)windows[k].drawable,
                                  windows[k].frames);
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

/* True when the back buffer of the window holds a drawn picture (not a blank clear). */
static int pictureDrawn(Display *display, GLXDrawable drawable)
{
    unsigned int w = 0, h = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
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
    if (!firstSkyNs && pictureDrawn(display, drawable))
        firstSkyNs = nowNs();
    real(display, drawable);
    countWindowFrame(drawable);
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

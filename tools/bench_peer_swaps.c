/* Counts the frames a program shows, the same way for any program drawing with
 * GLX: loaded with LD_PRELOAD, it passes every glXSwapBuffers call on and then
 * writes to the file named by BENCH_SWAPS_FILE one line "<frames> <first sky
 * frame ns>", where the first sky frame is the first one shown whose picture
 * has at least 200 pixels brighter than black (CLOCK_REALTIME, 0 until then).
 * When BENCH_SWAPS_WINDOWS_FILE names a file too, it keeps there one line
 * "<drawable> <frames> <settled since ns>" per window that swapped (drawable
 * as 0x hex, the X window id that xwininfo -id takes), for the benchmarks that
 * tell the windows of a program apart (tools/bench_idle.sh,
 * tools/bench_peer.sh). "Settled since" is the time of the first of the
 * window's latest run of frames that all show the picture of the run's first
 * frame, away from the window's edges (its icon bars and status line): the
 * same size, the same brightness in each of 32 x 20 blocks within 6 levels
 * and the same number of points of light within an eighth. It is 0 while the
 * last frame shows nothing there but one flat colour. The frames of a sky still being
 * filled in (its stars, its landscape, its planets, drawn as their data
 * come) differ from the finished one, so by day, at twilight and at night
 * the run starts once the whole sky is drawn. Once such a run has lasted 6 s
 * the window's pictures are no longer read. Used by the benchmarks that
 * start a program under a display of their own (tools/bench_display.sh). */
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

/* What a picture shows away from its edges, compared frame to frame. */
enum { BlocksX = 32, BlocksY = 20 };
struct Signature {
    unsigned int width, height;
    unsigned char blocks[BlocksY][BlocksX]; /* mean brightness of each block */
    unsigned long points;                   /* points of light: local peaks 12 levels above their ring */
    int drawn;                              /* not one flat colour */
};

/* Frames per window, for BENCH_SWAPS_WINDOWS_FILE; a program may swap from more than one thread. */
enum { MaxWindows = 64 };
static struct {
    GLXDrawable drawable;
    unsigned long frames;
    long long settledSinceNs;  /* first frame of the latest run showing one picture; 0: nothing drawn */
    int settledKept;           /* the run has lasted 6 s: no more reading */
    struct Signature runStart; /* the picture of the run's first frame */
} windows[MaxWindows];
static int windowCount;
static int windowsOut = -1;
static pthread_mutex_t windowsLock = PTHREAD_MUTEX_INITIALIZER;

static long long nowNs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static int brightness(const unsigned char *p)
{
    return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
}

/* The signature of a picture (w x h, RGBA rows from the bottom), its outer eighth on each side left out. */
static void readSignature(const unsigned char *picture, unsigned int w, unsigned int h, struct Signature *s)
{
    memset(s, 0, sizeof *s);
    s->width = w;
    s->height = h;
    if (w < 64 || h < 64)
        return;
    const unsigned int x0 = w / 8, y0 = h / 8, cw = w - 2 * x0, ch = h - 2 * y0;
    static unsigned long sums[BlocksY][BlocksX], counts[BlocksY][BlocksX];
    memset(sums, 0, sizeof sums);
    memset(counts, 0, sizeof counts);
    int lowest = 255, highest = 0;
    for (unsigned int y = y0; y < y0 + ch; ++y)
        for (unsigned int x = x0; x < x0 + cw; ++x) {
            const unsigned char *p = picture + 4 * ((size_t)y * w + x);
            const int lum = brightness(p);
            const size_t row = 4 * (size_t)w;
            int peak = 1;
            for (int dy = -1; dy <= 1 && peak; ++dy)
                for (int dx = -1; dx <= 1 && peak; ++dx)
                    if ((dx || dy) && brightness(p + dy * (long)row + 4 * dx) > lum)
                        peak = 0;
            if (peak) {
                const int ring = (brightness(p - 12) + brightness(p + 12) + brightness(p - 3 * row) +
                                  brightness(p + 3 * row)) /
                                 4;
                s->points += lum - ring >= 12;
            }
            const unsigned int bx = (x - x0) * BlocksX / cw, by = (y - y0) * BlocksY / ch;
            sums[by][bx] += (unsigned long)lum;
            ++counts[by][bx];
        }
    for (int by = 0; by < BlocksY; ++by)
        for (int bx = 0; bx < BlocksX; ++bx) {
            const int mean = counts[by][bx] ? (int)(sums[by][bx] / counts[by][bx]) : 0;
            s->blocks[by][bx] = (unsigned char)mean;
            if (mean < lowest)
                lowest = mean;
            if (mean > highest)
                highest = mean;
        }
    s->drawn = highest - lowest > 6 || s->points > 0;
}

/* True when two signatures show the same picture. */
static int samePicture(const struct Signature *a, const struct Signature *b)
{
    if (a->width != b->width || a->height != b->height)
        return 0;
    for (int by = 0; by < BlocksY; ++by)
        for (int bx = 0; bx < BlocksX; ++bx)
            if (abs((int)a->blocks[by][bx] - (int)b->blocks[by][bx]) > 6)
                return 0;
    const unsigned long larger = a->points > b->points ? a->points : b->points;
    return larger - (a->points + b->points - larger) <= 2 + larger / 8;
}

/* picture: the signature of the frame, NULL when it was not read. */
static void countWindowFrame(GLXDrawable drawable, const struct Signature *picture)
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
            if (picture && !windows[i].settledKept) {
                if (!picture->drawn)
                    windows[i].settledSinceNs = 0;
                else if (!windows[i].settledSinceNs || !samePicture(picture, &windows[i].runStart)) {
                    windows[i].settledSinceNs = nowNs();
                    windows[i].runStart = *picture;
                } else if (nowNs() - windows[i].settledSinceNs >= 6000000000LL)
                    windows[i].settledKept = 1;
            }
        }
        char text[MaxWindows * 72];
        size_t n = 0;
        for (int k = 0; k < windowCount; ++k)
            n += (size_t)snprintf(text + n, sizeof text - n, "0x%lx %lu %lld\n",
                                  (unsigned long)windows[k].drawable, windows[k].frames,
                                  windows[k].settledSinceNs);
        if (pwrite(windowsOut, text, n, 0) == (ssize_t)n)
            (void)ftruncate(windowsOut, (off_t)n);
    }
    pthread_mutex_unlock(&windowsLock);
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
    /* A window's picture is read while the first drawn frame or its settled picture is still to be seen. */
    int wanted = !firstSkyNs;
    if (getenv("BENCH_SWAPS_WINDOWS_FILE")) {
        pthread_mutex_lock(&windowsLock);
        int i = 0;
        while (i < windowCount && windows[i].drawable != drawable)
            ++i;
        wanted = wanted || i == windowCount || !windows[i].settledKept;
        pthread_mutex_unlock(&windowsLock);
    }
    /* The picture buffer is shared by the threads that swap. */
    static pthread_mutex_t pictureLock = PTHREAD_MUTEX_INITIALIZER;
    struct Signature signature;
    int read = 0;
    if (wanted) {
        pthread_mutex_lock(&pictureLock);
        unsigned int w = 0, h = 0;
        if (readPicture(display, drawable, &w, &h)) {
            if (!firstSkyNs && pictureDrawn(w, h))
                firstSkyNs = nowNs();
            readSignature(pixels, w, h, &signature);
            read = 1;
        }
        pthread_mutex_unlock(&pictureLock);
    }
    real(display, drawable);
    countWindowFrame(drawable, read ? &signature : NULL);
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

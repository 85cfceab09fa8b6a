/* What each drawing call of a frame costs the renderer, for any program drawing with GLX: loaded with
 * LD_PRELOAD, it wraps the calls that fill pixels (glClear, the glDraw* calls, glBlitFramebuffer) and,
 * while BENCH_DRAWS_FILE names a file, finishes the renderer's work before and after each of them and
 * writes one line per call:
 *   <frame> <call in the frame> <call> <µs> <fragments> <program> <texture> <count> <blend> <framebuffer> <label> <cull> <depth> <cpu µs>
 * where µs is the wall time of the call finished alone (the software renderer shades it on all its
 * threads), fragments those it shaded (a pipeline statistics query), program and texture the
 * bound program and the texture of unit 0 (its name:widthxheight), count the
 * vertices or indices drawn (the pixels of a blit, the mask of a clear, the window of a swap), blend 1 when blending is on, framebuffer the draw framebuffer bound
 * (0: the window's), label the first comment line of the program's fragment shader (what it
 * draws), cull and depth 1 when face culling and the depth test are on, and cpu µs the processor time of the
 * process (all its threads) while the call ran alone, the figure that holds on a loaded machine. Frames are counted by glXSwapBuffers; the frames are written from the first swap after the
 * file named by BENCH_DRAWS_START exists (from the first frame when it is not set), BENCH_DRAWS_FRAMES
 * of them (default 30). Finishing each call alone takes the
 * renderer's overlap of calls away: the times add up to more than a frame takes, their shares are
 * what counts. tools/bench_draws.sh starts the program with it and sums the calls by label. Not a
 * test. */
#define _GNU_SOURCE
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void (*ClearFunction)(GLbitfield);
typedef void (*DrawArraysFunction)(GLenum, GLint, GLsizei);
typedef void (*DrawElementsFunction)(GLenum, GLsizei, GLenum, const void *);
typedef void (*DrawArraysInstancedFunction)(GLenum, GLint, GLsizei, GLsizei);
typedef void (*DrawElementsInstancedFunction)(GLenum, GLsizei, GLenum, const void *, GLsizei);
typedef void (*BlitFunction)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
typedef void (*SwapFunction)(Display *, GLXDrawable);
typedef void (*(*ProcAddressFunction)(const GLubyte *))(void);

static ClearFunction realClear;
static DrawArraysFunction realDrawArrays;
static DrawElementsFunction realDrawElements;
static DrawArraysInstancedFunction realDrawArraysInstanced;
static DrawElementsInstancedFunction realDrawElementsInstanced;
static BlitFunction realBlit;

static PFNGLGENQUERIESPROC genQueries;
static PFNGLBEGINQUERYPROC beginQuery;
static PFNGLENDQUERYPROC endQuery;
static PFNGLGETQUERYOBJECTUIVPROC queryResult;
static PFNGLGETATTACHEDSHADERSPROC attachedShaders;
static PFNGLGETSHADERIVPROC shaderValue;
static PFNGLGETSHADERSOURCEPROC shaderSource;

static FILE *out;
static long frame;
static int call;
static long skip = -1, frames = 30;
static const char *startFile;
static int configured;

static ProcAddressFunction realProcAddress(void)
{
    static ProcAddressFunction real;
    if (!real)
        real = (ProcAddressFunction)dlsym(RTLD_NEXT, "glXGetProcAddressARB");
    return real;
}

static void *resolve(const char *name)
{
    void *p = dlsym(RTLD_NEXT, name);
    if (!p && realProcAddress())
        p = (void *)realProcAddress()((const GLubyte *)name);
    return p;
}

static void configure(void)
{
    if (configured)
        return;
    configured = 1;
    const char *name = getenv("BENCH_DRAWS_FILE");
    startFile = getenv("BENCH_DRAWS_START");
    if (!startFile)
        skip = 0;
    if (getenv("BENCH_DRAWS_FRAMES"))
        frames = atol(getenv("BENCH_DRAWS_FRAMES"));
    if (name)
        out = fopen(name, "w");
}

static int measuring(void)
{
    configure();
    return out && skip >= 0 && frame >= skip && frame < skip + frames;
}

static long long nowNs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

/* The first comment line of the fragment shader of a program ("-" when none). */
enum { MaxPrograms = 512 };
static char labels[MaxPrograms][96];
static const char *programLabel(GLuint program)
{
    if (program == 0)
        return "(no program)";
    if (program >= MaxPrograms)
        return "-";
    if (labels[program][0])
        return labels[program];
    strcpy(labels[program], "-");
    if (!attachedShaders) {
        attachedShaders = (PFNGLGETATTACHEDSHADERSPROC)resolve("glGetAttachedShaders");
        shaderValue = (PFNGLGETSHADERIVPROC)resolve("glGetShaderiv");
        shaderSource = (PFNGLGETSHADERSOURCEPROC)resolve("glGetShaderSource");
    }
    if (!attachedShaders || !shaderValue || !shaderSource)
        return labels[program];
    GLuint shaders[8];
    GLsizei n = 0;
    attachedShaders(program, 8, &n, shaders);
    for (GLsizei i = 0; i < n; ++i) {
        GLint type = 0, length = 0;
        shaderValue(shaders[i], GL_SHADER_TYPE, &type);
        if (type != GL_FRAGMENT_SHADER)
            continue;
        shaderValue(shaders[i], GL_SHADER_SOURCE_LENGTH, &length);
        if (length <= 0)
            continue;
        char *text = malloc((size_t)length + 1);
        if (!text)
            break;
        shaderSource(shaders[i], length + 1, NULL, text);
        for (char *line = strtok(text, "\n"); line; line = strtok(NULL, "\n")) {
            while (*line == ' ')
                ++line;
            if (strncmp(line, "//", 2) == 0) {
                line += 2;
                while (*line == ' ')
                    ++line;
                size_t k = 0;
                for (; line[k] && k < 60; ++k)
                    labels[program][k] = line[k] == ' ' ? '_' : line[k];
                labels[program][k] = 0;
                break;
            }
        }
        free(text);
    }
    return labels[program];
}

static GLuint query;
static long long started, startedCpu;

static long long cpuNs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void begin(void)
{
    if (!genQueries) {
        genQueries = (PFNGLGENQUERIESPROC)resolve("glGenQueries");
        beginQuery = (PFNGLBEGINQUERYPROC)resolve("glBeginQuery");
        endQuery = (PFNGLENDQUERYPROC)resolve("glEndQuery");
        queryResult = (PFNGLGETQUERYOBJECTUIVPROC)resolve("glGetQueryObjectuiv");
    }
    if (!query && genQueries)
        genQueries(1, &query);
    glFinish();
    if (query)
        beginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
    started = nowNs();
    startedCpu = cpuNs();
}

static void end(const char *what, unsigned long count)
{
    glFinish();
    const long long ns = nowNs() - started, cpu = cpuNs() - startedCpu;
    GLuint samples = 0;
    if (query) {
        endQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        queryResult(query, GL_QUERY_RESULT, &samples);
    }
    GLint program = 0, texture = 0, unit = 0, framebuffer = 0, tw = 0, th = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    if (texture) {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
    }
    glActiveTexture((GLenum)unit);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    fprintf(out, "%ld %d %s %lld %u %d %d:%dx%d %lu %d %d %s %d %d %lld\n", frame - skip, call++, what, ns / 1000,
            samples, program, texture, tw, th, count, glIsEnabled(GL_BLEND) ? 1 : 0, framebuffer,
            programLabel((GLuint)program), glIsEnabled(GL_CULL_FACE) ? 1 : 0, glIsEnabled(GL_DEPTH_TEST) ? 1 : 0,
            cpu / 1000);
}

void glClear(GLbitfield mask)
{
    if (!realClear)
        realClear = (ClearFunction)resolve("glClear");
    if (!measuring()) {
        realClear(mask);
        return;
    }
    begin();
    realClear(mask);
    end("clear", mask);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (!realDrawArrays)
        realDrawArrays = (DrawArraysFunction)resolve("glDrawArrays");
    if (!measuring()) {
        realDrawArrays(mode, first, count);
        return;
    }
    begin();
    realDrawArrays(mode, first, count);
    end("arrays", (unsigned long)count);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void *indices)
{
    if (!realDrawElements)
        realDrawElements = (DrawElementsFunction)resolve("glDrawElements");
    if (!measuring()) {
        realDrawElements(mode, count, type, indices);
        return;
    }
    begin();
    realDrawElements(mode, count, type, indices);
    end("elements", (unsigned long)count);
}

void glDrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances)
{
    if (!realDrawArraysInstanced)
        realDrawArraysInstanced = (DrawArraysInstancedFunction)resolve("glDrawArraysInstanced");
    if (!measuring()) {
        realDrawArraysInstanced(mode, first, count, instances);
        return;
    }
    begin();
    realDrawArraysInstanced(mode, first, count, instances);
    end("arrays-instanced", (unsigned long)count * (unsigned long)instances);
}

void glDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void *indices, GLsizei instances)
{
    if (!realDrawElementsInstanced)
        realDrawElementsInstanced = (DrawElementsInstancedFunction)resolve("glDrawElementsInstanced");
    if (!measuring()) {
        realDrawElementsInstanced(mode, count, type, indices, instances);
        return;
    }
    begin();
    realDrawElementsInstanced(mode, count, type, indices, instances);
    end("elements-instanced", (unsigned long)count * (unsigned long)instances);
}

void glBlitFramebuffer(GLint x0, GLint y0, GLint x1, GLint y1, GLint u0, GLint v0, GLint u1, GLint v1,
                       GLbitfield mask, GLenum filter)
{
    if (!realBlit)
        realBlit = (BlitFunction)resolve("glBlitFramebuffer");
    if (!measuring()) {
        realBlit(x0, y0, x1, y1, u0, v0, u1, v1, mask, filter);
        return;
    }
    begin();
    realBlit(x0, y0, x1, y1, u0, v0, u1, v1, mask, filter);
    end("blit", (unsigned long)((u1 - u0) * (v1 - v0)));
}

void glXSwapBuffers(Display *display, GLXDrawable drawable)
{
    static SwapFunction real;
    if (!real)
        real = (SwapFunction)dlsym(RTLD_NEXT, "glXSwapBuffers");
    if (measuring()) {
        begin();
        real(display, drawable);
        end("swap", (unsigned long)drawable);
        fflush(out);
    } else {
        real(display, drawable);
    }
    ++frame;
    call = 0;
    if (out && skip < 0 && startFile && access(startFile, F_OK) == 0)
        skip = frame;
}

/* The program's GL functions are looked up by name: the wrapped ones come back as the wrappers. */
static void (*wrapped(const GLubyte *name))(void)
{
    static const struct {
        const char *name;
        void (*function)(void);
    } table[] = {
        {"glClear", (void (*)(void))glClear},
        {"glDrawArrays", (void (*)(void))glDrawArrays},
        {"glDrawElements", (void (*)(void))glDrawElements},
        {"glDrawArraysInstanced", (void (*)(void))glDrawArraysInstanced},
        {"glDrawElementsInstanced", (void (*)(void))glDrawElementsInstanced},
        {"glBlitFramebuffer", (void (*)(void))glBlitFramebuffer},
        {"glXSwapBuffers", (void (*)(void))glXSwapBuffers},
    };
    for (size_t i = 0; i < sizeof table / sizeof table[0]; ++i)
        if (strcmp((const char *)name, table[i].name) == 0)
            return table[i].function;
    return NULL;
}

void (*glXGetProcAddressARB(const GLubyte *name))(void)
{
    void (*w)(void) = wrapped(name);
    return w ? w : realProcAddress()(name);
}

void (*glXGetProcAddress(const GLubyte *name))(void)
{
    return glXGetProcAddressARB(name);
}

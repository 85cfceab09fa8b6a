#pragma once
// A shader program whose uniform locations are looked up once: at each link the
// locations of its active uniforms are read into a table by name, and the
// setters and uniformLocation that take a name answer from that table instead
// of asking the driver on every call. A name the table does not hold (an
// element of an array, a uniform the compiler dropped) is asked of the driver
// once and kept, its answer -1 included.
#include <QByteArray>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

class ShaderProgram : public QOpenGLShaderProgram
{
  public:
    using QOpenGLShaderProgram::QOpenGLShaderProgram;

    // Links and reads the active uniforms' locations (the table is emptied first, whatever the outcome).
    bool link() override
    {
        m_locations.clear();
        if (!QOpenGLShaderProgram::link())
            return false;
        QOpenGLContext *context = QOpenGLContext::currentContext();
        if (!context)
            return true;
        QOpenGLFunctions *gl = context->functions();
        const GLuint id = programId();
        GLint count = 0, longest = 0;
        gl->glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
        gl->glGetProgramiv(id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
        QByteArray buffer(std::max(longest, 1) + 1, '\0');
        for (GLint k = 0; k < count; ++k) {
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            gl->glGetActiveUniform(id, GLuint(k), GLsizei(buffer.size()), &length, &size, &type,
                                   buffer.data());
            const QByteArray name(buffer.constData(), length);
            remember(name);
            // An array is reported as its first element: it is known by its bare name too.
            if (name.endsWith("[0]"))
                remember(name.left(name.size() - 3));
        }
        return true;
    }

    // Location of the uniform name (-1 when the program has none of that name).
    int uniformLocation(const char *name) const
    {
        const auto at = find(name);
        if (at != m_locations.end() && std::strcmp(at->name.constData(), name) == 0)
            return at->location;
        // Not linked: nothing is kept, the driver answers.
        if (!isLinked())
            return QOpenGLShaderProgram::uniformLocation(name);
        const int location = QOpenGLShaderProgram::uniformLocation(name);
        m_locations.insert(at, Entry{QByteArray(name), location});
        return location;
    }

    // The setters of QOpenGLShaderProgram, by name through the table or by location.
    template <typename... Values> void setUniformValue(const char *name, Values &&...values)
    {
        QOpenGLShaderProgram::setUniformValue(uniformLocation(name), std::forward<Values>(values)...);
    }
    template <typename... Values> void setUniformValue(int location, Values &&...values)
    {
        QOpenGLShaderProgram::setUniformValue(location, std::forward<Values>(values)...);
    }

    // Names the table holds: the active uniforms of the last link and the names asked since.
    int KnownUniformNames() const { return int(m_locations.size()); }

  private:
    struct Entry {
        QByteArray name;
        int location = -1;
    };

    std::vector<Entry>::iterator find(const char *name) const
    {
        return std::lower_bound(
            m_locations.begin(), m_locations.end(), name,
            [](const Entry &e, const char *n) { return std::strcmp(e.name.constData(), n) < 0; });
    }
    void remember(const QByteArray &name)
    {
        const auto at = find(name.constData());
        if (at == m_locations.end() || at->name != name)
            m_locations.insert(at, Entry{name, QOpenGLShaderProgram::uniformLocation(name.constData())});
    }

    mutable std::vector<Entry> m_locations; // sorted by name
};

#pragma once
// Synthetic binary ephemeris files for the ephcom tests, encoded here
// independently of the library's writer so that the reader can be checked on
// both header layouts and all three byte orders.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ephcomfixture
{

// Components per compact body.
inline int components(int body)
{
    return body == 11 ? 2 : body == 14 ? 1 : 3;
}

struct Ephemeris {
    int npt = 13;
    uint32_t ipt[16][3] = {};
    double ss[3] = {2451536.5, 2451536.5 + 3 * 32.0, 32.0}; // 1999-12-24 0h, three blocks of 32 days
    double au = 149597870.691;                              // km
    double emrat = 81.30056;
    int32_t denum = 405;
    std::string titles[3] = {"Synthetic test ephemeris", "", ""};
    std::vector<std::pair<std::string, double>> constants; // names up to 6 characters
    int ncoeff = 0;
    std::vector<std::vector<double>> blocks; // ncoeff values each
};

// Coefficient of degree j, component i, sub-interval m of body c in block k:
// distinct for every position so that any indexing slip shows.
inline double coefficient(int k, int c, int i, int m, int j)
{
    return (1000.0 * (c + 1) + 100.0 * i + 10.0 * m + k * 0.5) / double(1 << j);
}

// A file of three blocks, rows laid out contiguously in compact order
// (Mercury 6 coefficients x 4 sub-intervals, the others 5 x 2; bodies 13 to
// 15, when npt asks for them, 3 x 1). Mercury's x in every sub-interval is
// the polynomial tc^3 = (3 T1 + T3) / 4.
// absent: a body written as the row (5, 0, 4), which the reader must treat as missing.
inline Ephemeris makeEphemeris(int npt = 13, int absent = -1)
{
    Ephemeris e;
    e.npt = npt;
    uint32_t running = 3;
    for (int c = 0; c < npt; ++c) {
        if (c == absent) {
            e.ipt[c][0] = 5;
            e.ipt[c][1] = 0;
            e.ipt[c][2] = 4;
            continue;
        }
        const uint32_t ncf = c == 0 ? 6 : c >= 13 ? 3 : 5;
        const uint32_t sub = c == 0 ? 4 : c >= 13 ? 1 : 2;
        e.ipt[c][0] = running;
        e.ipt[c][1] = ncf;
        e.ipt[c][2] = sub;
        running += ncf * sub * uint32_t(components(c));
    }
    e.ncoeff = int(running - 1);
    e.constants = {{"DENUM", 405.0},       {"LENUM", 405.0},
                   {"AU", e.au},           {"EMRAT", e.emrat},
                   {"CLIGHT", 299792.458}, {"GMS", 2.959122082855911e-4},
                   {"BETA", 1.0},          {"NCOEFF", double(e.ncoeff)}};
    for (int k = 0; k < 3; ++k) {
        std::vector<double> b(size_t(e.ncoeff), 0.0);
        b[0] = e.ss[0] + 32.0 * k;
        b[1] = b[0] + 32.0;
        for (int c = 0; c < npt; ++c) {
            if (c == absent)
                continue;
            const int n = int(e.ipt[c][1]);
            for (int m = 0; m < int(e.ipt[c][2]); ++m)
                for (int i = 0; i < components(c); ++i)
                    for (int j = 0; j < n; ++j) {
                        const size_t index = size_t(e.ipt[c][0] - 1 + n * (components(c) * m + i) + j);
                        double v = coefficient(k, c, i, m, j);
                        if (c == 0 && i == 0)
                            v = j == 1 ? 0.75 : j == 3 ? 0.25 : 0.0;
                        b[index] = v;
                    }
        }
        e.blocks.push_back(b);
    }
    return e;
}

// Bytes of a host-order value rearranged into the byte order of a mode
// (the rearrangement is its own inverse).
inline QByteArray ordered(const void *value, int size, int mode)
{
    QByteArray b(static_cast<const char *>(value), size);
    if (mode == 2)
        std::reverse(b.begin(), b.end());
    if (mode == 3)
        for (int i = 0; i + 1 < size; i += 2)
            std::swap(b[i], b[i + 1]);
    return b;
}

inline QByteArray i32(uint32_t v, int mode)
{
    return ordered(&v, 4, mode);
}

inline QByteArray f64(double v, int mode)
{
    return ordered(&v, 8, mode);
}

inline QByteArray padded(const std::string &text, int width)
{
    QByteArray b = QByteArray::fromStdString(text.substr(0, size_t(width)));
    return b + QByteArray(width - b.size(), ' ');
}

// Writes value into the buffer at offset (buffer grown as needed).
inline void put(QByteArray &buffer, int offset, const QByteArray &value)
{
    if (buffer.size() < offset + value.size())
        buffer.append(QByteArray(offset + value.size() - buffer.size(), '\0'));
    buffer.replace(offset, value.size(), value);
}

// The whole file: layout 0 (classic, npt 13) or layout 1, in byte order mode 1, 2 or 3.
inline QByteArray encode(const Ephemeris &e, int layout, int mode)
{
    const int record = e.ncoeff * 8;
    QByteArray file;
    if (layout == 1) {
        QByteArray h = i32(1, mode) + i32(uint32_t(e.denum), mode) + i32(uint32_t(e.ncoeff), mode);
        for (double s : e.ss)
            h += f64(s, mode);
        h += f64(e.au, mode) + f64(e.emrat, mode) + i32(uint32_t(e.npt), mode);
        for (int c = 0; c < e.npt; ++c)
            for (int k = 0; k < 3; ++k)
                h += i32(e.ipt[c][k], mode);
        h += i32(uint32_t(e.constants.size()), mode) + i32(6, mode);
        for (const auto &nv : e.constants)
            h += padded(nv.first, 6);
        for (const auto &t : e.titles)
            h += padded(t, 84);
        put(file, 0, h);
    } else {
        for (int t = 0; t < 3; ++t)
            put(file, 84 * t, padded(e.titles[t], 84));
        for (int i = 0; i < 400; ++i)
            put(file, 252 + 6 * i,
                padded(i < int(e.constants.size()) ? e.constants[size_t(i)].first : "", 6));
        for (int k = 0; k < 3; ++k)
            put(file, 2652 + 8 * k, f64(e.ss[k], mode));
        put(file, 2676, i32(uint32_t(e.constants.size()), mode));
        put(file, 2680, f64(e.au, mode));
        put(file, 2688, f64(e.emrat, mode));
        for (int c = 0; c < 12; ++c)
            for (int k = 0; k < 3; ++k)
                put(file, 2696 + 12 * c + 4 * k, i32(e.ipt[c][k], mode));
        put(file, 2840, i32(uint32_t(e.denum), mode));
        for (int k = 0; k < 3; ++k)
            put(file, 2844 + 4 * k, i32(e.ipt[12][k], mode));
    }
    put(file, record - 1, QByteArray(1, '\0'));
    for (size_t i = 0; i < e.constants.size(); ++i)
        put(file, record + 8 * int(i), f64(e.constants[i].second, mode));
    put(file, 2 * record - 1, QByteArray(1, '\0'));
    for (size_t k = 0; k < e.blocks.size(); ++k)
        for (int i = 0; i < e.ncoeff; ++i)
            put(file, (int(k) + 2) * record + 8 * i, f64(e.blocks[k][size_t(i)], mode));
    return file;
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Runs fn with the given stream (stdout or stderr) redirected to a temporary
// file and returns what it wrote.
inline std::string captureStream(FILE *stream, const std::function<void()> &fn)
{
    fflush(stream);
    const int fd = fileno(stream);
    const int saved = dup(fd);
    FILE *tmp = tmpfile();
    dup2(fileno(tmp), fd);
    const int savedErrno = errno;
    fn();
    const int resultErrno = errno;
    fflush(stream);
    dup2(saved, fd);
    close(saved);
    std::string text;
    rewind(tmp);
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, tmp)) > 0)
        text.append(buffer, n);
    fclose(tmp);
    (void)savedErrno;
    errno = resultErrno;
    return text;
}

// Independent Chebyshev sum: sum of a_j cos(j acos(t)).
inline double chebyshevSum(const std::vector<double> &a, double t)
{
    double s = 0.0;
    for (size_t j = 0; j < a.size(); ++j)
        s += a[j] * std::cos(double(j) * std::acos(t));
    return s;
}

} // namespace ephcomfixture

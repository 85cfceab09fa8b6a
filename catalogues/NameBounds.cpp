// The bounds of the names read from the data files, one row per kind, and the cutting of one file's
// names.
#include "catalogues/NameBounds.h"

#include "app/Basic.h"

#include <array>

namespace
{

// Each kind's bound fits what its format or its source holds, with room: a name is cut only where no
// sound file has one as long.
constexpr std::array<NameKindRow, kNameKinds> kNameKindRows = {{
    // The title line of a two-line element set holds 24 characters.
    {NameKind::Satellite, "satellite names", 24},
    // The readable designation of MPCORB's format: 30 bytes from column 166.
    {NameKind::Asteroid, "asteroid names", 30},
    // Columns 103 to 158 of the MPC comet format.
    {NameKind::Comet, "comet names", 56},
    {NameKind::Exoplanet, "exoplanet and star names", 64},
    {NameKind::ExoplanetOtherNames, "lists of other names of exoplanets and stars", 256},
    {NameKind::SurfaceLocation, "surface place names", 64},
    {NameKind::AdditionalObject, "additional object names", 64},
    {NameKind::Module, "module names", 64},
    {NameKind::Lesson, "lesson titles", 128},
    {NameKind::Landscape, "landscape names", 64},
    {NameKind::StarPicture, "star picture names", 64},
    {NameKind::SkySurvey, "sky survey names", 64},
    {NameKind::Shape, "shape model names", 64},
    {NameKind::DeepSkyPicture, "deep-sky picture names", 64},
    {NameKind::Galaxy, "galaxy names", 64},
    {NameKind::Eyepiece, "eyepiece and camera descriptions", 128},
}};

// Every kind has its row, at its place.
constexpr bool rowsInOrder()
{
    for (int n = 0; n < kNameKinds; ++n)
        if (int(kNameKindRows[std::size_t(n)].kind) != n)
            return false;
    return true;
}
static_assert(rowsInOrder(), "the name kind rows follow NameKind");

} // namespace

const NameKindRow &nameKindRow(NameKind kind)
{
    return kNameKindRows[std::size_t(kind)];
}

QString CutName(const QString &name, qsizetype longest)
{
    if (name.size() <= longest)
        return name;
    qsizetype end = longest;
    if (end > 0 && name.at(end - 1).isHighSurrogate())
        --end;
    return name.left(end);
}

NameCuts::NameCuts(NameKind kind, const QString &file) : m_row(nameKindRow(kind)), m_file(file) {}

NameCuts::~NameCuts()
{
    if (m_count == 0)
        return;
    Basic().Trace(QStringLiteral("ERROR: %1: %2 %3 longer than %4 characters cut to %4 (the first: \"%5\")")
                      .arg(m_file)
                      .arg(m_count)
                      .arg(QLatin1String(m_row.names))
                      .arg(m_row.longest)
                      .arg(m_first));
}

void NameCuts::counted(const QString &cut)
{
    if (m_count++ == 0)
        m_first = cut;
}

QString NameCuts::operator()(const QString &name)
{
    if (name.size() <= m_row.longest)
        return name;
    const QString cut = CutName(name, m_row.longest);
    counted(cut);
    return cut;
}

QString NameCuts::FromUtf8(QByteArrayView bytes)
{
    // A character takes at most 4 bytes: the first longest characters lie within 4 longest bytes, and
    // a character split at the window's end falls past them.
    const qsizetype window = 4 * m_row.longest + 4;
    if (bytes.size() <= window)
        return (*this)(QString::fromUtf8(bytes));
    const QString cut = CutName(QString::fromUtf8(bytes.first(window)), m_row.longest);
    counted(cut);
    return cut;
}

#pragma once
// The names read from the data files, by kind: the longest name each kind keeps, one row per kind
// (NameBounds.cpp). A name read longer is cut to its kind's bound, in whole characters (a character
// outside the Basic Multilingual Plane is never split), so that a file that names its objects with
// a hundred kilobytes does not hold the lists, labels and searches that show or compare the names.
// Each file read that held names too long says so once in the log, with how many of its names were
// cut: a file of a million long names costs one line.
#include <QByteArrayView>
#include <QString>

enum class NameKind {
    Satellite,           // a satellite's name in a two-line element file (or one that names such a set)
    Asteroid,            // an asteroid's readable designation in an MPC element file
    Comet,               // a comet's designation and name in an MPC comet element file
    Exoplanet,           // an exoplanet's or its star's name in the exoplanet catalogue
    ExoplanetOtherNames, // the other names of an exoplanet or of its star, one text
    SurfaceLocation,     // a named place on a body's surface (locations.ini)
    AdditionalObject,    // an additional object's name, menu entry or event (objects/*.def)
    Module,              // a module's name (the module list, modules/*.def)
    Lesson,              // a lesson's title in one language (learning.ini)
    Landscape,           // a landscape's name (textures/landscapes/*.def)
    StarPicture,         // a star picture's name (textures/Stars/*.def)
    SkySurvey,           // a sky-survey server's or picture kind's name (dss.ini)
    Shape,               // a small body's shape model name
    DeepSkyPicture,      // the object a deep-sky picture shows (its parameters file)
    Galaxy,              // a galaxy's name in the galaxy catalogues
    Eyepiece,            // an eyepiece's, camera's or other field's description (eyefields.ini)
};
inline constexpr int kNameKinds = int(NameKind::Eyepiece) + 1;

struct NameKindRow {
    NameKind kind;
    const char *names; // the kind's names in the log ("satellite names")
    qsizetype longest; // characters (UTF-16 code units) a name of the kind keeps
};

// The row of a kind.
const NameKindRow &nameKindRow(NameKind kind);

// name, or its first longest characters (one less when the last would split a surrogate pair).
QString CutName(const QString &name, qsizetype longest);

// The names of one kind read from one file, each within the kind's bound; when the reading has cut
// any, the object's end writes one log line with the file, the kind, how many and the first one cut.
class NameCuts
{
  public:
    NameCuts(NameKind kind, const QString &file);
    ~NameCuts();
    NameCuts(const NameCuts &) = delete;
    NameCuts &operator=(const NameCuts &) = delete;

    // The name within the bound.
    QString operator()(const QString &name);
    // The name within the bound from its UTF-8 bytes, of which no more are decoded than the bound
    // needs (a long name line is never decoded whole).
    QString FromUtf8(QByteArrayView bytes);
    // Names cut so far.
    int Count() const { return m_count; }
    // The kind's bound, characters.
    qsizetype Longest() const { return m_row.longest; }

  private:
    void counted(const QString &cut);

    const NameKindRow &m_row;
    QString m_file;
    int m_count = 0;
    QString m_first; // the first name cut, as it was kept
};

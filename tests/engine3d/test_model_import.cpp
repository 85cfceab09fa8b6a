// Model import through the real Assimp: small PLY, OBJ and glTF files written
// by the test come back with their counts, outward unit normals and a unit
// box; the angle-limited smoothing keeps the larger face at a right angle;
// degenerate models keep finite transforms; negative glTF texture-coordinate
// references are repaired without touching the file; and the vertex packing,
// bounding and lighting rules of the model pass.
#include "engine3d/DefModelGpu.h"
#include "engine3d/ModelImport.h"

#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QtTest>

#include <cmath>

namespace
{

// Tetrahedron spanning x -2..6, y 0..1, z 0..2, faces wound outwards.
const float kTetra[4][3] = {{-2, 0, 0}, {6, 0, 0}, {6, 1, 0}, {-2, 0, 2}};
// Indices are zero-based and each triangle turns counter-clockwise seen from outside. For face 0,
// 2, 1 the cross product (8,1,0) x (8,0,0) is (0,0,-8), which points away from the fourth vertex
// at z = 2. Swapping two indices of a face would turn its normal inwards.
const int kTetraFaces[4][3] = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}};

QByteArray tetraPly()
{
    QByteArray text =
        "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
        "property float z\nelement face 4\nproperty list uchar int vertex_indices\nend_header\n";
    for (const auto &v : kTetra)
        text +=
            QByteArray::number(v[0]) + ' ' + QByteArray::number(v[1]) + ' ' + QByteArray::number(v[2]) + '\n';
    for (const auto &f : kTetraFaces)
        text += "3 " + QByteArray::number(f[0]) + ' ' + QByteArray::number(f[1]) + ' ' +
                QByteArray::number(f[2]) + '\n';
    return text;
}

// OBJ counts vertices from 1, so each index of the shared face table is raised by one; face 0, 2,
// 1 becomes "f 1 3 2".
QByteArray tetraObj()
{
    QByteArray text;
    for (const auto &v : kTetra)
        text += "v " + QByteArray::number(v[0]) + ' ' + QByteArray::number(v[1]) + ' ' +
                QByteArray::number(v[2]) + '\n';
    for (const auto &f : kTetraFaces)
        text += "f " + QByteArray::number(f[0] + 1) + ' ' + QByteArray::number(f[1] + 1) + ' ' +
                QByteArray::number(f[2] + 1) + '\n';
    return text;
}

// Positions then 16-bit indices of the tetrahedron.
QByteArray tetraBuffer()
{
    QByteArray data;
    // The positions take 4 x 3 x 4 = 48 bytes, which is where the indices start. The JSON repeats
    // these sizes as fixed numbers, so the order and the element types here must stay in step with
    // it.
    for (const auto &v : kTetra)
        for (float c : v)
            data.append(reinterpret_cast<const char *>(&c), 4);
    // Twelve indices of two bytes add 24 bytes, for 72 in total. That is also a multiple of four,
    // so the buffer needs no padding as a GLB chunk.
    for (const auto &f : kTetraFaces)
        for (int i : f) {
            const quint16 index = quint16(i);
            data.append(reinterpret_cast<const char *>(&index), 2);
        }
    return data;
}

// glTF JSON of the tetrahedron; buffer uri given (data URI, or none for a GLB's binary chunk);
// texCoord text inserted into a base-colour texture reference when not empty.
QByteArray tetraGltfJson(const QByteArray &bufferUri, const QByteArray &texCoord)
{
    // texCoord carries its own colon and any blanks, because it is pasted directly after the key:
    // ":-12" gives "texCoord":-12. This lets a test choose the exact spelling the repair has to
    // find.
    const QByteArray material =
        texCoord.isEmpty()
            ? QByteArray("{}")
            : "{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0,\"texCoord\"" + texCoord + "}}}";
    // The texture reference uses index 0, so a texture and an image entry must exist for it to
    // resolve. The image file itself is never written, so loading must not depend on it.
    const QByteArray textures = texCoord.isEmpty()
                                    ? QByteArray()
                                    : QByteArray(",\"textures\":[{\"source\":0}],\"images\":[{\"uri\":"
                                                 "\"absent.png\"}]");
    // In glTF a first buffer without a uri takes its bytes from the binary chunk of the GLB, so
    // the key is left out altogether when there is no uri.
    const QByteArray uri = bufferUri.isEmpty() ? QByteArray() : ",\"uri\":\"" + bufferUri + "\"";
    // The literal numbers follow from the tetrahedron: 72 = 48 + 24 bytes, 4 positions, 12
    // indices, and the position bounds (-2,0,0) to (6,1,2). A change to the vertex or face table
    // has to be repeated here.
    return "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}"
           "],"
           "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0},\"indices\":1,\"material\":0}]}],"
           "\"materials\":[" +
           material + "]" + textures + ",\"buffers\":[{\"byteLength\":72" + uri +
           "}],\"bufferViews\":[{\"buffer\":0,\"byteOffset\":0,\"byteLength\":48},"
           "{\"buffer\":0,\"byteOffset\":48,\"byteLength\":24}],"
           "\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":4,\"type\":\"VEC3\","
           "\"min\":[-2,0,0],\"max\":[6,1,2]},"
           "{\"bufferView\":1,\"componentType\":5123,\"count\":12,\"type\":\"SCALAR\"}]}";
}

QByteArray tetraGltf(const QByteArray &texCoord = QByteArray())
{
    return tetraGltfJson("data:application/octet-stream;base64," + tetraBuffer().toBase64(), texCoord);
}

// Writes the lowest byte first by shifting, so the result does not depend on the byte order of the
// machine. The value 2 becomes the bytes 02 00 00 00.
void appendLe32(QByteArray &out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// Binary glTF container: header, JSON chunk padded with spaces, BIN chunk.
QByteArray glb(QByteArray json, const QByteArray &bin, quint32 version = 2, quint32 jsonType = 0x4E4F534A)
{
    // GLB chunks are aligned to four bytes and JSON tolerates trailing blanks. The padding must
    // come before the lengths are written, since both length fields count the padded text.
    while (json.size() % 4)
        json.append(' ');
    QByteArray out;
    appendLe32(out, 0x46546C67);
    appendLe32(out, version);
    // The total covers the 12-byte header and an 8-byte header for each chunk. With "{}" padded to
    // 4 bytes and no binary data it is 12 + 8 + 4 + 8 + 0 = 32.
    appendLe32(out, quint32(12 + 8 + json.size() + 8 + bin.size()));
    appendLe32(out, quint32(json.size()));
    appendLe32(out, jsonType);
    out += json;
    appendLe32(out, quint32(bin.size()));
    appendLe32(out, 0x004E4942);
    out += bin;
    return out;
}

// An empty string reports a failed open or a short write. The QFile is closed when the function
// returns, so the content is flushed before a loader opens the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

// i counts vertices, not floats, and serves positions and normals alike because both are packed as
// three floats. There is no range check, so the caller must keep i below size / 3.
QVector3D vertexAt(const std::vector<float> &v, std::size_t i)
{
    return QVector3D(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
}

// Box of every drawn vertex through its node's world transform.
void worldBox(const ModelNode &node, const ModelLoader &loader, QVector3D &lo, QVector3D &hi)
{
    // Going through the index range rather than the vertex list means that a vertex no triangle
    // uses does not widen the box.
    for (const auto &mesh : node.meshes)
        for (int i = mesh->firstIndex; i < mesh->firstIndex + mesh->indexCount; ++i) {
            // The node's matrix is applied alone, without the parents' matrices, so worldTransform
            // has to hold the accumulated transform already.
            const QVector3D p =
                node.worldTransform.map(vertexAt(loader.m_vertices, loader.m_indices[std::size_t(i)]));
            lo = QVector3D(std::min(lo.x(), p.x()), std::min(lo.y(), p.y()), std::min(lo.z(), p.z()));
            hi = QVector3D(std::max(hi.x(), p.x()), std::max(hi.y(), p.y()), std::max(hi.z(), p.z()));
        }
    // lo and hi are carried through the recursion and only ever widened, so the caller must start
    // them inverted, with lo very large and hi very small.
    for (const ModelNode &child : node.children)
        worldBox(child, loader, lo, hi);
}

// Checks all 16 matrix elements of the node and then its children, since one division by a zero
// extent could leave an infinity or NaN in any of them.
bool allFinite(const ModelNode &node)
{
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(node.worldTransform.constData()[i]))
            return false;
    for (const ModelNode &child : node.children)
        if (!allFinite(child))
            return false;
    return true;
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row.
// The class has no data members, and the slots that load files make their own loader and temporary
// directory, so the tests can run singly or in any order.
class ModelImportTest : public QObject
{
    Q_OBJECT
  private slots:
    // Compares the complete flag word, so turning a single import step on or off fails here and
    // the expected value must be changed with it.
    void importFlagsAreTheDocumentedSet() { QCOMPARE(ModelImportFlags(), 0x20844Bu); }

    void formatsImportIntoAUnitBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // The rows hold the same solid in four encodings, so one set of expected counts and bounds
        // serves them all.
        QTest::newRow("ASCII PLY") << "tetra.ply" << tetraPly();
        QTest::newRow("OBJ") << "tetra.obj" << tetraObj();
        QTest::newRow("glTF, base64 buffer") << "tetra.gltf" << tetraGltf();
        QTest::newRow("binary glTF") << "tetra.glb"
                                     << glb(tetraGltfJson(QByteArray(), QByteArray()), tetraBuffer());
    }
    void formatsImportIntoAUnitBox()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = writeFile(dir, name, content);
        QVERIFY(!path.isEmpty());
        // With the hierarchy every node's world transform carries the unit-box fit.
        ModelLoader loader(1, 1);
        QVERIFY(loader.Load(path));
        QVERIFY(loader.m_rootNode);
        QCOMPARE(loader.m_meshes.size(), std::size_t(1));
        // Four triangles with three corners each give 12 indices, however many vertices end up
        // shared.
        QCOMPARE(loader.m_indices.size(), std::size_t(12));
        QCOMPARE(loader.m_meshes[0]->indexCount, 12);
        // Every corner is a position of the file; smoothing joins the corners, so at most one
        // vertex per face corner and at least the four positions.
        const std::size_t vertexCount = loader.m_vertices.size() / 3;
        QVERIFY(vertexCount >= 4 && vertexCount <= 12);
        QCOMPARE(loader.m_normals.size(), loader.m_vertices.size());
        // The mean of the four corners, for example x = (-2 + 6 + 6 - 2) / 4 = 2. It lies inside
        // the solid, so a normal leaning outwards has a positive dot product with the direction
        // from here to its vertex. The vertices are compared in file units, because the fit is
        // held in the node transforms.
        const QVector3D centroid(2.0f, 0.25f, 0.5f);
        for (std::size_t i = 0; i < vertexCount; ++i) {
            const QVector3D n = vertexAt(loader.m_normals, i);
            QCOMPARE_NEAR(n.length(), 1.0f, 1e-4f);
            QVERIFY2(QVector3D::dotProduct(n, vertexAt(loader.m_vertices, i) - centroid) > 0.0f,
                     "normal points inwards");
        }
        // An index past the vertex list would make worldBox below read out of range, so this check
        // has to come first.
        for (quint32 index : loader.m_indices)
            QVERIFY(index < vertexCount);
        // x -2..6, y 0..1, z 0..2: centred on (2, 0.5, 1), scaled by 1/8.
        QVector3D lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
        // The longest side, 8 along x, becomes 1, and the others keep their proportion: y spans
        // 1/8, so -0.0625 to 0.0625, and z spans 2/8, so -0.125 to 0.125.
        worldBox(*loader.m_rootNode, loader, lo, hi);
        QVERIFY(qFuzzyCompare(hi.x() - lo.x(), 1.0f));
        QCOMPARE_NEAR(lo.x(), -0.5f, 1e-5f);
        QCOMPARE_NEAR(hi.x(), 0.5f, 1e-5f);
        QCOMPARE_NEAR(lo.y(), -0.0625f, 1e-5f);
        QCOMPARE_NEAR(hi.y(), 0.0625f, 1e-5f);
        QCOMPARE_NEAR(lo.z(), -0.125f, 1e-5f);
        QCOMPARE_NEAR(hi.z(), 0.125f, 1e-5f);
    }

    void rightAngleVertexTakesTheLargerFace()
    {
        // Triangle A (z = 0, |n| = 4) and B (y = 0, |n| = 2) share the edge (0,0,0)-(2,0,0).
        const QByteArray ply =
            "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
            "property float z\nelement face 2\nproperty list uchar int vertex_indices\nend_header\n"
            "0 0 0\n2 0 0\n0 2 0\n0 0 1\n3 0 1 2\n3 0 3 1\n";
        QTemporaryDir dir;
        ModelLoader loader(0, 0);
        QVERIFY(loader.Load(writeFile(dir, "corner.ply", ply)));
        // Looks at every vertex and tells them apart by position, because the importer is free to
        // reorder, split or join them.
        for (std::size_t i = 0; i < loader.m_vertices.size() / 3; ++i) {
            const QVector3D p = vertexAt(loader.m_vertices, i);
            const QVector3D n = vertexAt(loader.m_normals, i);
            // A faces +z and B faces +y. Only (0,0,1) belongs to B alone and keeps +y; (0,2,0)
            // belongs to A alone. At the two shared positions B's corners must also take +z, so an
            // averaged normal such as (0, 0.45, 0.89) fails.
            const QVector3D expected = p == QVector3D(0, 0, 1) ? QVector3D(0, 1, 0) : QVector3D(0, 0, 1);
            QVERIFY2((n - expected).length() < 1e-5f, qPrintable(QStringLiteral("vertex %1").arg(i)));
        }
    }

    void degenerateModelsKeepFiniteTransforms_data()
    {
        QTest::addColumn<QByteArray>("obj");
        QTest::addColumn<bool>("hierarchy");
        // Three equal positions give a box of zero size, for which a scale of 1 / longest side
        // would be infinite.
        QTest::newRow("one point, flat tree") << QByteArray("v 1 2 3\nv 1 2 3\nv 1 2 3\nf 1 2 3\n") << false;
        QTest::newRow("one point, hierarchy") << QByteArray("v 1 2 3\nv 1 2 3\nv 1 2 3\nf 1 2 3\n") << true;
        QTest::newRow("lines only, no drawn vertex")
            << QByteArray("v 0 0 0\nv 1 0 0\nv 1 1 0\nl 1 2\nl 2 3\n") << false;
    }
    void degenerateModelsKeepFiniteTransforms()
    {
        QFETCH(QByteArray, obj);
        QFETCH(bool, hierarchy);
        QTemporaryDir dir;
        ModelLoader loader(1, hierarchy ? 1 : 0);
        // Whether Assimp accepts such a model is not what is being tested, so a refusal skips the
        // row; the transforms are checked only if a tree was built.
        if (!loader.Load(writeFile(dir, "degenerate.obj", obj)))
            QSKIP("the importer refuses this model outright");
        QVERIFY(allFinite(*loader.m_rootNode));
        // Stricter than being finite: a scale of zero would pass the check above but collapse the
        // model, so the expected answer is no fit at all.
        QVERIFY(loader.m_rootNode->worldTransform.isIdentity());
    }

    void unitBoxMatrix_data()
    {
        QTest::addColumn<QVector3D>("lo");
        QTest::addColumn<QVector3D>("hi");
        QTest::addColumn<QVector3D>("point");
        QTest::addColumn<QVector3D>("expected");
        QTest::newRow("fit") << QVector3D(-2, 0, 0) << QVector3D(6, 1, 2) << QVector3D(2, 0.5f, 1)
                             << QVector3D(0, 0, 0);
        // The centre (2, 0.5, 1) is subtracted and the rest divided by 8: (4, 0.5, 1) / 8 = (0.5,
        // 0.0625, 0.125).
        QTest::newRow("fit corner") << QVector3D(-2, 0, 0) << QVector3D(6, 1, 2) << QVector3D(6, 1, 2)
                                    << QVector3D(0.5f, 0.0625f, 0.125f);
        QTest::newRow("single point")
            << QVector3D(1, 2, 3) << QVector3D(1, 2, 3) << QVector3D(1, 2, 3) << QVector3D(1, 2, 3);
        // Minimum above maximum is how a box looks when no vertex has been added to it. The extent
        // -big - big overflows to minus infinity, and the point must still come back unchanged.
        const float big = std::numeric_limits<float>::max();
        QTest::newRow("inverted box") << QVector3D(big, big, big) << QVector3D(-big, -big, -big)
                                      << QVector3D(4, 5, 6) << QVector3D(4, 5, 6);
    }
    void unitBoxMatrix()
    {
        QFETCH(QVector3D, lo);
        QFETCH(QVector3D, hi);
        QFETCH(QVector3D, point);
        QFETCH(QVector3D, expected);
        const float minimum[3] = {lo.x(), lo.y(), lo.z()}, maximum[3] = {hi.x(), hi.y(), hi.z()};
        QVERIFY((UnitBoxMatrix(minimum, maximum).map(point) - expected).length() < 1e-6f);
    }

    void texCoordRepair_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QStringList>("corrections");
        // The replacement keeps the byte length: "-1" becomes "0" and one blank. In a GLB this
        // leaves the chunk lengths and everything after the JSON where they were.
        QTest::newRow("-1") << QByteArray("{\"texCoord\":-1}") << QByteArray("{\"texCoord\":0 }")
                            << QStringList{"texCoord = -1 -> 0"};
        // Three characters become "0" and two blanks, while the blank and tab around the colon
        // stay. The report uses one fixed spelling whatever the spacing in the file.
        QTest::newRow("-12, blanks around the colon")
            << QByteArray("{\"texCoord\" :\t-12,\"a\":1}") << QByteArray("{\"texCoord\" :\t0  ,\"a\":1}")
            << QStringList{"texCoord = -12 -> 0"};
        QTest::newRow("positive") << QByteArray("{\"texCoord\": 3}") << QByteArray("{\"texCoord\": 3}")
                                  << QStringList();
        // A minus sign with no digit after it is not a number, so the text is left as it is and
        // not counted.
        QTest::newRow("minus without digits")
            << QByteArray("{\"texCoord\": -x}") << QByteArray("{\"texCoord\": -x}") << QStringList();
        QTest::newRow("two references") << QByteArray("[{\"texCoord\":-2},{\"texCoord\":-3}]")
                                        << QByteArray("[{\"texCoord\":0 },{\"texCoord\":0 }]")
                                        << QStringList{"texCoord = -2 -> 0", "texCoord = -3 -> 0"};
    }
    void texCoordRepair()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, expected);
        QFETCH(QStringList, corrections);
        QStringList made;
        // The text is changed in place, the return value counts the corrections, and one line for
        // each is added to the list in the order they occur.
        QCOMPARE(RepairGltfTexCoords(json, 0, json.size(), made), int(corrections.size()));
        QCOMPARE(json, expected);
        QCOMPARE(made, corrections);
    }

    void repairNeverPassesTheJsonRange()
    {
        // The JSON holds a harmless positive reference and the binary chunk holds bytes that look
        // like a negative one. They start at 20 + 16 + 8 = 44, so a scan of the whole array would
        // alter binary data; zero corrections shows that it stops at the end of the range.
        QByteArray data = glb("{\"texCoord\":5}", "\"texCoord\":-1");
        qsizetype begin = 0, end = 0;
        bool binary = false;
        QVERIFY(GltfJsonRange(data, begin, end, &binary));
        QVERIFY(binary);
        // The JSON text starts after the 12-byte file header and the 8-byte chunk header.
        QCOMPARE(begin, qsizetype(20));
        QStringList made;
        QCOMPARE(RepairGltfTexCoords(data, begin, end, made), 0);
    }

    void badBinaryHeadersFail_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("version 1") << glb("{}", QByteArray(), 1) << false;
        // Gives the first chunk the type that glb() writes for its second one.
        QTest::newRow("first chunk not JSON") << glb("{}", QByteArray(), 2, 0x004E4942) << false;
        // An empty container is 28 bytes long. The cut leaves the file header and the first chunk
        // header, while the length field still says 28.
        QTest::newRow("magic only, 20 bytes") << glb("", QByteArray()).left(20) << false;
        // Four bytes cannot hold the 12-byte header, so this counts as text and the range is
        // accepted rather than reported as a damaged binary.
        QTest::newRow("short file is text") << QByteArray("glTF") << true;
    }
    void badBinaryHeadersFail()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, accepted);
        qsizetype begin = 0, end = 0;
        QCOMPARE(GltfJsonRange(file, begin, end), accepted);
    }

    void negativeTexCoordFilesLoadAndStayUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // The second dot in the name checks that the file is still recognised as glTF when its
        // name has more than one suffix.
        QTest::newRow("text glTF through a copy") << "scene.final.gltf" << tetraGltf(":-12");
        QTest::newRow("binary glTF from memory")
            << "scene.glb" << glb(tetraGltfJson(QByteArray(), ": -1"), tetraBuffer());
    }
    void negativeTexCoordFilesLoadAndStayUnchanged()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = writeFile(dir, name, content);
        ModelLoader loader(1, 0);
        QVERIFY(loader.Load(path));
        QCOMPARE(loader.m_indices.size(), std::size_t(12));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The repair has to work on a copy or in memory: the user's file must be the same byte for
        // byte after loading.
        QCOMPARE(file.readAll(), content);
        // Any temporary copy must be outside the model's directory or already removed by now,
        // although the loader is still alive.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
    }

    void unrepairableFilesFail_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // The closing brace is missing and the reference is positive, so there is nothing to
        // correct and the load has to fail.
        QTest::newRow("glTF with no correction")
            << "broken.gltf" << QByteArray("{\"asset\":{}, \"texCoord\": 2");
        // The text would match the repair, but the name is not that of a glTF file, so it must not
        // be rescued as one.
        QTest::newRow("negative value in another format") << "broken.obj" << QByteArray("\"texCoord\":-1\n");
        QTest::newRow("missing file") << "absent.gltf" << QByteArray();
    }
    void unrepairableFilesFail()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        // Empty content marks the row whose file is never written, so the loader gets a path that
        // does not exist.
        const QString path = content.isEmpty() ? dir.filePath(name) : writeFile(dir, name, content);
        ModelLoader loader(1, 0);
        QVERIFY(!loader.Load(path));
        // A failed load leaves no root node, so callers can use the pointer to tell whether there
        // is a model.
        QVERIFY(!loader.m_rootNode);
    }

    void tangentsFromTheModelOrTheNormal_data()
    {
        QTest::addColumn<QVector3D>("normal");
        QTest::addColumn<QVector3D>("tangent");
        QTest::addColumn<QVector3D>("bitangent");
        QTest::addColumn<QVector4D>("expected");
        // n x t is (0,2,0) and its dot product with the bitangent is positive, so w is +1. The
        // tangent keeps its length of 2; it is not normalised.
        QTest::newRow("bitangent along n x t")
            << QVector3D(0, 0, 1) << QVector3D(2, 0, 0) << QVector3D(0, 1, 0) << QVector4D(2, 0, 0, 1);
        // Here n x t is (0,1,0), opposite to the bitangent, so w is -1. The sign lets the
        // bitangent be rebuilt from normal and tangent for mirrored texture coordinates.
        QTest::newRow("bitangent against n x t")
            << QVector3D(0, 0, 1) << QVector3D(1, 0, 0) << QVector3D(0, -1, 0) << QVector4D(1, 0, 0, -1);
        // Without a tangent one perpendicular to the normal is made up. The expected values equal
        // (0,0,1) x (1,0,0) = (0,1,0) here and (1,0,0) x (0,0,1) = (0,-1,0) in the next row, both
        // with w = +1.
        QTest::newRow("no tangent, normal +z")
            << QVector3D(0, 0, 1) << QVector3D() << QVector3D() << QVector4D(0, 1, 0, 1);
        QTest::newRow("no tangent, normal +x")
            << QVector3D(1, 0, 0) << QVector3D() << QVector3D() << QVector4D(0, -1, 0, 1);
    }
    void tangentsFromTheModelOrTheNormal()
    {
        QFETCH(QVector3D, normal);
        QFETCH(QVector3D, tangent);
        QFETCH(QVector3D, bitangent);
        QFETCH(QVector4D, expected);
        // Two vertices, but normals and texture coordinates for the first only, so one call covers
        // both the copied values and the defaults.
        const std::vector<float> positions{1, 2, 2, 0, 0, 0};
        const std::vector<float> normals{normal.x(), normal.y(), normal.z()};
        std::vector<float> tangents, bitangents;
        // A null tangent in the row means that both lists stay empty, as for a model without
        // tangents.
        if (!tangent.isNull()) {
            tangents = {tangent.x(), tangent.y(), tangent.z()};
            bitangents = {bitangent.x(), bitangent.y(), bitangent.z()};
        }
        const std::vector<float> uv{0.25f, 0.75f};
        float farthest = 0.0f;
        const std::vector<ModelVertex> out =
            BuildModelVertices(positions, normals, tangents, bitangents, &uv, farthest);
        QCOMPARE(out.size(), std::size_t(2));
        QCOMPARE(QVector4D(out[0].tangent[0], out[0].tangent[1], out[0].tangent[2], out[0].tangent[3]),
                 expected);
        // The distance of the farthest vertex from the origin: sqrt(1 + 4 + 4) = 3.
        QCOMPARE(farthest, 3.0f);
        QCOMPARE(out[0].position[3], 1.0f);
        QCOMPARE(QVector2D(out[0].texcoord[0], out[0].texcoord[1]), QVector2D(0.25f, 0.75f));
        // The second vertex lies beyond the normal and uv lists.
        QCOMPARE(QVector3D(out[1].normal[0], out[1].normal[1], out[1].normal[2]), QVector3D(1, 0, 0));
        QCOMPARE(QVector2D(out[1].texcoord[0], out[1].texcoord[1]), QVector2D(0, 0));
        // No colours are passed in, and alpha must still be opaque.
        QCOMPARE(out[1].colour[3], 1.0f);
    }

    void boundingRadii()
    {
        auto mesh = std::make_shared<ModelMesh>();
        mesh->firstIndex = 0;
        mesh->indexCount = 4; // one index beyond the list is ignored
        ModelNode root;
        root.meshes.push_back(mesh);
        root.children.emplace_back();
        ModelNode &child = root.children.back();
        // The same mesh hangs on both nodes, so only the node transforms make their radii differ.
        child.meshes.push_back(mesh);
        child.worldTransform.translate(10, 0, 0);
        const std::vector<float> positions{3, 4, 0, 0, 0, 0};
        // Index 7 points past the two positions and must be skipped, just like the fourth index
        // that the list does not have.
        const std::vector<quint32> indices{0, 1, 7};
        // The root gives |(3,4,0)| = 5 and the child |(13,4,0)| = 13.6; the larger one counts.
        QCOMPARE(ModelVertexRadius(&root, positions, indices), float(std::hypot(13.0, 4.0)));
        QCOMPARE(ModelVertexRadius(nullptr, positions, indices), 0.0f);
        QMatrix4x4 scaled;
        scaled.scale(2, 3, 0.5f);
        QCOMPARE(MatrixMaxAxisScale(scaled), 3.0f);
        // The child's matrix is not recalculated and keeps its plain translation, so each node is
        // measured by its own world transform.
        root.worldTransform = scaled;
        // Root: 5 x 3; child: 5 x 1 + 10.
        QCOMPARE(ModelNodeScaledRadius(&root, 5.0f), 15.0f);
        // An empty model has radius zero, even though the child's offset of 10 alone would give
        // more.
        QCOMPARE(ModelNodeScaledRadius(&root, 0.0f), 0.0f);
    }

    void materialLighting_data()
    {
        QTest::addColumn<bool>("normalMap");
        QTest::addColumn<bool>("metalRoughMap");
        QTest::addColumn<bool>("pbrFactors");
        QTest::addColumn<float>("metallic");
        QTest::addColumn<float>("specular");
        QTest::addColumn<float>("shininess");
        QTest::addColumn<float>("strength");
        QTest::addColumn<bool>("brillance");
        QTest::addColumn<float>("gain");
        QTest::addColumn<float>("pbrMode");
        QTest::addColumn<float>("expectedStrength");
        QTest::addColumn<float>("expectedShininess");
        // The specular colour is black, yet metallic 0.6 makes this a metal with full strength.
        // The strength stays at 1 although the gain is 2.
        QTest::newRow("deduced metal, gain 2") << true << false << true << 0.6f << 0.0f << 20.0f << 1.0f
                                               << true << 2.0f << 1.0f << 1.0f << 20.0f;
        // With metallic 0.2 the material counts as a dielectric, and the strength drops to 0.12
        // while the shininess is passed through.
        QTest::newRow("deduced dielectric") << true << true << true << 0.2f << 0.0f << 20.0f << 1.0f << true
                                            << 1.0f << 1.0f << 0.12f << 20.0f;
        // Without PBR factors or a metal-roughness map the classic mode stays, with the strength
        // reduced from 1 to 0.55 and the shininess raised from 10 to 48.
        QTest::newRow("normal map alone: classic") << true << false << false << 0.0f << 1.0f << 10.0f << 1.0f
                                                   << false << 1.0f << 0.0f << 0.55f << 48.0f;
        // In classic mode a black specular colour switches the highlight off, even with a declared
        // strength of 1.
        QTest::newRow("no specular colour") << false << false << true << 0.0f << 0.0f << 64.0f << 1.0f
                                            << false << 1.0f << 0.0f << 0.0f << 64.0f;
        // The declared strength is multiplied by the gain, 0.4 x 2 = 0.8. The specular colour of
        // 0.5 is not multiplied in; it only has to be non-black.
        QTest::newRow("declared strength") << false << false << true << 0.0f << 0.5f << 64.0f << 0.4f << false
                                           << 2.0f << 0.0f << 0.8f << 64.0f;
    }
    void materialLighting()
    {
        QFETCH(bool, normalMap);
        QFETCH(bool, metalRoughMap);
        QFETCH(bool, pbrFactors);
        QFETCH(float, metallic);
        QFETCH(float, specular);
        QFETCH(float, shininess);
        QFETCH(float, strength);
        QFETCH(bool, brillance);
        QFETCH(float, gain);
        QFETCH(float, pbrMode);
        QFETCH(float, expectedStrength);
        QFETCH(float, expectedShininess);
        // The three channels get the same value, so these rows cover grey specular colours only.
        const float colour[3] = {specular, specular, specular};
        const ModelLightingValues v = ComputeModelLighting(normalMap, metalRoughMap, pbrFactors, metallic,
                                                           colour, shininess, strength, brillance, gain);
        QCOMPARE(v.pbrMode, pbrMode);
        QCOMPARE_NEAR(v.specularStrength, expectedStrength, 1e-6f);
        QCOMPARE(v.shininess, expectedShininess);
    }
};

// Runs with a core application only, so the tests need no display and the code they call must work
// without a window or a graphics context.
QTEST_GUILESS_MAIN(ModelImportTest)
#include "test_model_import.moc"

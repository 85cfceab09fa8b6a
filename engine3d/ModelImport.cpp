// Model import: the Assimp read (with the in-memory or copy repair of glTF
// files whose texture-coordinate references are negative), angle-limited
// normal smoothing, embedded textures, materials, merged meshes, the node
// tree and the fit into a unit box.
#include "engine3d/ModelImport.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Faces a vertex keeps for its smoothed normal.
constexpr int kMaxFacesPerVertex = 24;
// cos 45 degrees in single precision: faces within this angle of the reference face are summed.
constexpr float kSmoothingCos = 0.70710677f;
// Nodes numbered in depth-first pre-order over one load (debug stream only).
int g_nodeCounter = 0;

// Puts the number together byte by byte, so the result depends neither on the machine's byte order
// nor on the offset's alignment. Reading through quint8 keeps bytes above 127 from being
// sign-extended. Nothing is bounds-checked here: the caller makes sure that offset + 4 lies within
// the data.
quint32 readLe32(const QByteArray &data, qsizetype offset)
{
    const auto *u = reinterpret_cast<const quint8 *>(data.constData() + offset);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Paths whose repair was reported once already (process-wide; never shrinks).
QSet<QString> &reportedRepairs()
{
    static QSet<QString> paths;
    return paths;
}

// Replaces the normals of every mesh with faces, vertices and normals by the area-weighted sum
// of the faces within 45 degrees of the vertex's largest face (at most 24 faces per vertex).
void smoothNormals(aiMesh *mesh)
{
    const unsigned vertexCount = mesh->mNumVertices;
    const unsigned faceCount = mesh->mNumFaces;
    // area holds each face's raw cross product, whose length is twice the area of its first three
    // corners. The factor is common to all faces and drops out when the sum is normalised, so
    // adding these vectors weights by area. unit holds the direction alone, for the angle test.
    std::vector<aiVector3D> area(faceCount), unit(faceCount);
    std::vector<bool> counted(faceCount, false);
    std::vector<int> count(vertexCount, 0);
    for (unsigned f = 0; f < faceCount; ++f) {
        const aiFace &face = mesh->mFaces[f];
        if (face.mNumIndices < 3)
            continue;
        const unsigned a = face.mIndices[0], b = face.mIndices[1], c = face.mIndices[2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        const aiVector3D n =
            (mesh->mVertices[b] - mesh->mVertices[a]) ^ (mesh->mVertices[c] - mesh->mVertices[a]);
        const float length = n.Length();
        // Written as a negated comparison so that a NaN length is rejected along with a degenerate
        // face. Such faces stay uncounted, and the second pass skips them by the same flag.
        if (!(length >= 1e-12f))
            continue;
        area[f] = n;
        unit[f] = n / length;
        counted[f] = true;
        for (unsigned k = 0; k < face.mNumIndices; ++k) {
            const unsigned v = face.mIndices[k];
            if (v < vertexCount && count[v] < kMaxFacesPerVertex)
                ++count[v];
        }
    }
    // Prefix sums give each vertex its own run in one shared array: counts 2, 0, 3 give starts 0,
    // 2, 2, 5, so vertex 2 owns slots 2 to 4. The last entry is the total number of slots.
    std::vector<int> start(vertexCount + 1, 0);
    for (unsigned v = 0; v < vertexCount; ++v)
        start[v + 1] = start[v] + count[v];
    std::vector<unsigned> faceSlots(static_cast<std::size_t>(start[vertexCount]));
    std::vector<int> filled(vertexCount, 0);
    for (unsigned f = 0; f < faceCount; ++f) {
        if (!counted[f])
            continue;
        const aiFace &face = mesh->mFaces[f];
        for (unsigned k = 0; k < face.mNumIndices; ++k) {
            const unsigned v = face.mIndices[k];
            // This pass visits faces in the same order and under the same conditions as the
            // counting pass, so a vertex beyond the limit keeps its first 24 faces and no write
            // leaves its run.
            if (v < vertexCount && filled[v] < count[v])
                faceSlots[std::size_t(start[v] + filled[v]++)] = f;
        }
    }
    for (unsigned v = 0; v < vertexCount; ++v) {
        // A vertex without a usable face keeps the normal it came with.
        if (filled[v] == 0)
            continue;
        // The largest face is the reference, and on a tie the earliest in the file wins. Measuring
        // against one fixed face rather than a running sum makes the selection independent of the
        // order of the others.
        unsigned reference = faceSlots[std::size_t(start[v])];
        for (int s = start[v] + 1; s < start[v] + filled[v]; ++s)
            if (area[faceSlots[std::size_t(s)]].Length() > area[reference].Length())
                reference = faceSlots[std::size_t(s)];
        aiVector3D sum(0, 0, 0);
        for (int s = start[v]; s < start[v] + filled[v]; ++s) {
            const unsigned f = faceSlots[std::size_t(s)];
            // Between two aiVector3D, * is the dot product, here the cosine of the angle between
            // unit normals. On a cube corner shared by three faces the other two give 0, below
            // 0.7071, so the vertex keeps the flat normal of its reference face and the edge stays
            // sharp.
            if (unit[f] * unit[reference] >= kSmoothingCos)
                sum += area[f];
        }
        const float length = sum.Length();
        // If the sum cancels out there is no direction to normalise, and the previous normal
        // stays.
        if (length > 1e-12f)
            mesh->mNormals[v] = sum / length;
    }
}

// One material with such a map is enough to answer for the whole scene: Load then keeps the
// normals Assimp delivered for every mesh, including those that use other materials.
bool sceneHasNormalOrHeightMaps(const aiScene *scene)
{
    for (unsigned m = 0; m < scene->mNumMaterials; ++m)
        if (scene->mMaterials[m]->GetTextureCount(aiTextureType_NORMALS) > 0 ||
            scene->mMaterials[m]->GetTextureCount(aiTextureType_HEIGHT) > 0)
            return true;
    return false;
}

// Reads the corrected bytes of a glTF file whose texture-coordinate references are negative:
// from memory for a binary container, else through a corrected copy next to the file.
const aiScene *repairAndRead(Assimp::Importer &importer, const QString &path, const QString &firstError)
{
    // The scene returned belongs to the importer passed in, so it lives only as long as that
    // importer keeps it. A null return before any new read leaves the importer's first error in
    // place, and that is what Load then prints.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QByteArray bytes = file.readAll();
    file.close();
    qsizetype begin = 0, end = 0;
    bool binary = false;
    if (!GltfJsonRange(bytes, begin, end, &binary))
        return nullptr;
    QStringList corrections;
    if (RepairGltfTexCoords(bytes, begin, end, corrections) == 0)
        return nullptr;
    // Asked before the insertion, so the first repair of a path is reported and later loads of it
    // are repaired silently.
    const bool report = !reportedRepairs().contains(path);
    reportedRepairs().insert(path);
    const QString fileName = QFileInfo(path).fileName();
    const QString joined = corrections.join(QStringLiteral(", "));
    const QString tail =
        QStringLiteral(". The file was not changed: correct it when exporting to remove this message.");
    // If the corrected container cannot be read from memory, control falls through to the copy on
    // disk, which is tried for both kinds of file.
    if (binary) {
        const aiScene *scene = importer.ReadFileFromMemory(bytes.constData(), std::size_t(bytes.size()),
                                                           ModelImportFlags(), "glb");
        if (scene) {
            if (report)
                qDebug() << "ModelLoader:" << fileName << "refused by Assimp (" << firstError
                         << "); read again from its bytes corrected in memory."
                         << "Corrections:" << joined << tail;
            return scene;
        }
    }
    const QFileInfo info(path);
    // The copy sits in the same folder because a glTF file names its buffers and images by paths
    // relative to itself. The suffix is kept last so that Assimp still picks the glTF reader:
    // "ship.v2.gltf" becomes "ship.v2.reparee.gltf".
    const QString copyPath = info.path() + QLatin1Char('/') + info.completeBaseName() +
                             QStringLiteral(".reparee.") + info.suffix().toLower();
    const QString copyName = QFileInfo(copyPath).fileName();
    QFile copy(copyPath);
    bool written = false;
    if (copy.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // A short write, on a full disk for instance, counts as a failure: the partial copy is
        // removed and never handed to Assimp.
        written = copy.write(bytes) == bytes.size();
        copy.close();
        if (!written)
            QFile::remove(copyPath);
    }
    if (!written) {
        if (report)
            qDebug() << "ModelLoader:" << fileName << "refused by Assimp (" << firstError
                     << "); the corrected copy" << copyName
                     << "could not be written. Possible corrections:" << joined;
        return nullptr;
    }
    const aiScene *scene = importer.ReadFile(copyPath.toUtf8().constData(), ModelImportFlags());
    // The importer has finished with the file once ReadFile returns, so the copy can go whether or
    // not the read succeeded.
    QFile::remove(copyPath);
    if (report) {
        if (scene)
            qDebug() << "ModelLoader:" << fileName << "refused by Assimp (" << firstError
                     << "); corrected copy" << copyName << "loaded, then removed."
                     << "Corrections:" << joined << tail;
        else
            qDebug() << "ModelLoader: the corrected copy" << copyName << "did not load either ("
                     << QString::fromUtf8(importer.GetErrorString())
                     << ") and was removed; the original was not changed.";
    }
    return scene;
}

} // namespace

// The first read and both repaired reads share these flags, so a repaired model is processed as
// any other. Joining identical vertices matters to smoothNormals, which gathers faces by vertex
// number: unjoined duplicates would each see only their own face. Triangulation and sorting by
// primitive type leave points and lines as the faces ProcessMesh skips.
unsigned ModelImportFlags()
{
    return aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices | aiProcess_Triangulate |
           aiProcess_GenSmoothNormals | aiProcess_ValidateDataStructure | aiProcess_SortByPType |
           aiProcess_OptimizeMeshes;
}

// Finds the bytes [begin, end) holding the JSON text. A file without the container mark is taken
// as JSON from end to end, even when it is very short. On a false return begin and end are
// untouched, but *binary has already been set.
bool GltfJsonRange(const QByteArray &file, qsizetype &begin, qsizetype &end, bool *binary)
{
    const bool container = file.size() >= 20 && readLe32(file, 0) == 0x46546C67u;
    if (binary)
        *binary = container;
    if (!container) {
        begin = 0;
        end = file.size();
        return true;
    }
    if (file.size() < 24 || readLe32(file, 4) != 2u || readLe32(file, 16) != 0x4E4F534Au)
        return false;
    begin = 20;
    // The length declared by the chunk is capped at what follows the 20 header bytes: in a
    // 100-byte file declaring 200 bytes, end is 20 + min(200, 80) = 100.
    end = 20 + std::min<qsizetype>(qsizetype(readLe32(file, 12)), file.size() - 20);
    return true;
}

// Edits the data in place and never changes its size, so the chunk and file lengths stored in a
// binary container, and the offsets of what follows the JSON, stay valid. Each replaced reference
// adds one line to corrections, and the return value counts them; 0 means the data is unchanged.
int RepairGltfTexCoords(QByteArray &data, qsizetype begin, qsizetype end, QStringList &corrections)
{
    // The quotes belong to the key, so a longer name that merely contains the word does not match.
    static const QByteArray key = QByteArrayLiteral("\"texCoord\"");
    end = std::min(end, data.size());
    int made = 0;
    qsizetype at = std::max<qsizetype>(begin, 0);
    while (at < end) {
        const qsizetype hit = data.indexOf(key, at);
        // indexOf searches to the end of the data, not of the range, so a match reaching past end,
        // for instance in a container's binary chunk, must be refused here.
        if (hit < 0 || hit + key.size() > end)
            break;
        qsizetype j = hit + key.size();
        while (j < end && isBlank(data[j]))
            ++j;
        // The same text not followed by a colon is a string value rather than a member name; the
        // search resumes after it.
        if (j >= end || data[j] != ':') {
            at = j;
            continue;
        }
        ++j;
        while (j < end && isBlank(data[j]))
            ++j;
        if (j >= end || data[j] != '-') {
            at = j;
            continue;
        }
        qsizetype k = j + 1;
        while (k < end && data[k] >= '0' && data[k] <= '9')
            ++k;
        const qsizetype digits = k - j - 1;
        if (digits > 0) {
            corrections << QStringLiteral("%1 = %2 -> 0")
                               .arg(QStringLiteral("texCoord"), QString::fromLatin1(data.mid(j, k - j)));
            // The minus sign becomes the new value and the digits become blanks, which JSON
            // ignores between tokens: "-12," turns into "0  ,", still four characters. The old
            // text was recorded just before, since it is lost here.
            data[j] = '0';
            for (qsizetype d = j + 1; d < k; ++d)
                data[d] = ' ';
            ++made;
        }
        at = k;
    }
    return made;
}

// Builds a uniform scale, so proportions are kept: the longest side ends up running from -0.5 to
// 0.5 and the others are centred. For a box from (0, 0, 0) to (4, 2, 2) the size is 4 and the
// centre (2, 1, 1), so the corner (4, 2, 2) goes to (0.5, 0.25, 0.25).
QMatrix4x4 UnitBoxMatrix(const float minimum[3], const float maximum[3])
{
    float extent[3], centre[3];
    float size = 0.0f;
    for (int i = 0; i < 3; ++i) {
        extent[i] = maximum[i] - minimum[i];
        centre[i] = maximum[i] - extent[i] / 2.0f;
        // Starting from 0 means that negative extents, as of the inverted box ComputeBounds leaves
        // when it meets no vertex, cannot raise the size, which then fails the test below.
        size = std::max(size, extent[i]);
    }
    QMatrix4x4 n;
    // An inverted box (no drawn vertex) or a single point has no size to fit: keep the model as it is.
    if (!(size > 0.0f) || !std::isfinite(size) || !std::isfinite(centre[0]) || !std::isfinite(centre[1]) ||
        !std::isfinite(centre[2]) || !std::isfinite(1.0f / size))
        return n;
    // QMatrix4x4 multiplies each operation on the right, so the translation written last acts on a
    // point first. Swapping the two calls would subtract an unscaled centre from scaled
    // coordinates.
    n.scale(1.0f / size);
    n.translate(-centre[0], -centre[1], -centre[2]);
    return n;
}

// Any non-zero normalize asks for the unit-box fit, while meshHierarchy is compared with exactly
// 1: only that value accumulates the parents' transforms.
ModelLoader::ModelLoader(int normalize, int meshHierarchy)
    : m_normalize(normalize), m_meshHierarchy(meshHierarchy)
{
}

// Storing and looking up must both go through this key. Folders and case are dropped, so
// "Textures/Wood.PNG" finds "wood.png"; an index reference such as "*3" passes through unchanged.
QString ModelLoader::TextureKey(const QString &path)
{
    return QFileInfo(path).fileName().toLower();
}

// Returns a null image both when the model embeds no texture and when the name is unknown, so the
// caller tests isNull() in either case.
QImage ModelLoader::FindCachedTexture(const QString &name) const
{
    if (!m_embeddedTextures)
        return QImage();
    return m_embeddedTextures->value(TextureKey(name));
}

// Hands out pointers to the loader's own arrays, not copies: they must not outlive the loader, and
// writing through them changes its data. Null arguments are skipped.
void ModelLoader::GetGeometry(std::vector<float> **vertices, std::vector<float> **normals,
                              std::vector<quint32> **indices)
{
    if (vertices)
        *vertices = &m_vertices;
    if (normals)
        *normals = &m_normals;
    if (indices)
        *indices = &m_indices;
}

// There is one texture-coordinate list per channel, two floats per vertex. Each list reaches only
// to the last mesh that had the attribute, so it can be shorter than the vertex array, or empty.
void ModelLoader::GetTexturing(std::vector<std::vector<float>> **texCoords, std::vector<float> **tangents,
                               std::vector<float> **bitangents)
{
    if (texCoords)
        *texCoords = &m_texCoords;
    if (tangents)
        *tangents = &m_tangents;
    if (bitangents)
        *bitangents = &m_bitangents;
}

bool ModelLoader::Load(const QString &path)
{
    // The importer owns the scene and frees it on return, so everything kept must be copied out
    // before then. The steps are ordered: smoothing precedes the copying of normals, materials
    // precede the meshes that point to them, and meshes precede the nodes that share them.
    Assimp::Importer importer;
    const aiScene *scene = importer.ReadFile(path.toUtf8().constData(), ModelImportFlags());
    if (!scene) {
        const QString firstError = QString::fromUtf8(importer.GetErrorString());
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("glb") || suffix == QLatin1String("gltf"))
            scene = repairAndRead(importer, path, firstError);
    }
    if (!scene) {
        qDebug() << "Error loading file: (assimp:) " << QString::fromUtf8(importer.GetErrorString());
        return false;
    }
    if (scene->mNumMeshes > 0 && !sceneHasNormalOrHeightMaps(scene)) {
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            aiMesh *mesh = scene->mMeshes[m];
            if (mesh->mNumFaces > 0 && mesh->mNumVertices > 0 && mesh->mNormals)
                smoothNormals(mesh);
        }
    }
    ReadEmbeddedTextures(scene);
    for (unsigned m = 0; m < scene->mNumMaterials; ++m)
        ProcessMaterial(scene->mMaterials[m]);
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        ProcessMesh(scene->mMeshes[m]);
    if (scene->mNumLights > 0)
        qDebug() << "Has Lights";
    if (scene->mNumMeshes == 0) {
        qDebug() << "Error: No meshes found";
        return false;
    }
    if (!scene->mRootNode) {
        qDebug() << "Error loading model";
        return false;
    }
    // ProcessNode only raises these two figures, so they start again here for each tree.
    m_maxNodeDepth = 0;
    m_ownTransformNodes = 0;
    auto root = std::make_shared<ModelNode>();
    ProcessNode(scene->mRootNode, nullptr, *root, QMatrix4x4(), 0);
    // The tree is published once it is complete; a load that fails earlier does not replace the
    // root node.
    m_rootNode = root;
    if (m_normalize)
        NormalizeToUnitSize();
    return true;
}

void ModelLoader::ReadEmbeddedTextures(const aiScene *scene)
{
    m_embeddedTextures.reset();
    for (unsigned i = 0; i < scene->mNumTextures; ++i) {
        const aiTexture *texture = scene->mTextures[i];
        const QString key = TextureKey(QString::fromUtf8(texture->mFilename.C_Str()));
        if (key.isEmpty())
            continue;
        // Assimp materials refer to an embedded texture as "*" and its number, so each image is
        // stored under that name as well as its file name.
        const QString indexKey = QStringLiteral("*%1").arg(i);
        // The first image decoded under a file name wins. If textures 0 and 3 are both called
        // "wood.png", "*3" returns the image of texture 0 and the second one is not decoded.
        if (m_embeddedTextures && m_embeddedTextures->contains(key)) {
            m_embeddedTextures->insert(indexKey, m_embeddedTextures->value(key));
            continue;
        }
        QImage image;
        // Height 0 is Assimp's mark for a compressed image: mWidth is then the number of bytes,
        // and Qt recognises the format from the data.
        if (texture->mHeight == 0) {
            image = QImage::fromData(reinterpret_cast<const uchar *>(texture->pcData), int(texture->mWidth));
        } else {
            const QString hint = QString::fromLatin1(texture->achFormatHint).toLower();
            const int w = int(texture->mWidth), h = int(texture->mHeight);
            // These QImage constructors only wrap the scene's memory, which goes away with the
            // importer; the copy() on each branch gives the cached image its own pixels. The row
            // length is passed explicitly because Qt otherwise expects rows padded to 4 bytes.
            const auto *texels = reinterpret_cast<const uchar *>(texture->pcData);
            if (hint.startsWith(QLatin1String("rgba")))
                image = QImage(texels, w, h, 4 * w, QImage::Format_RGBA8888).copy();
            else if (hint.startsWith(QLatin1String("bgr")))
                image = QImage(texels, w, h, 3 * w, QImage::Format_BGR888).copy();
            else
                image = QImage(texels, w, h, 4 * w, QImage::Format_ARGB32).copy();
        }
        if (image.isNull())
            continue;
        if (!m_embeddedTextures)
            m_embeddedTextures = std::make_unique<QHash<QString, QImage>>();
        m_embeddedTextures->insert(key, image);
        m_embeddedTextures->insert(indexKey, image);
        qDebug() << "  Embedded map:" << key << image.width() << "x" << image.height();
    }
}

// Adds exactly one entry per Assimp material, even an empty one, because meshes refer to materials
// by position. A property the file lacks leaves the ModelMaterial default in place.
void ModelLoader::ProcessMaterial(const aiMaterial *material)
{
    auto out = std::make_shared<ModelMaterial>();
    aiString name;
    if (material->Get(AI_MATKEY_NAME, name) == AI_SUCCESS)
        out->name = QString::fromUtf8(name.C_Str());
    aiColor4D colour;
    // The ambient colour is taken at a fifth of its value: a white ambient of 1.0 becomes 0.2.
    if (aiGetMaterialColor(material, AI_MATKEY_COLOR_AMBIENT, &colour) == AI_SUCCESS) {
        out->ambient[0] = colour.r * 0.2f;
        out->ambient[1] = colour.g * 0.2f;
        out->ambient[2] = colour.b * 0.2f;
    }
    if (aiGetMaterialColor(material, AI_MATKEY_COLOR_DIFFUSE, &colour) == AI_SUCCESS) {
        out->diffuse[0] = colour.r;
        out->diffuse[1] = colour.g;
        out->diffuse[2] = colour.b;
    }
    if (aiGetMaterialColor(material, AI_MATKEY_COLOR_SPECULAR, &colour) == AI_SUCCESS) {
        out->specular[0] = colour.r;
        out->specular[1] = colour.g;
        out->specular[2] = colour.b;
    }
    float value = 0.0f;
    if (aiGetMaterialFloat(material, AI_MATKEY_SHININESS, &value) == AI_SUCCESS)
        out->shininess = value;
    // Catches a zero written in the file as well as one left by default. With an exponent of 0 the
    // specular power would be 1 at every angle, with no highlight.
    if (out->shininess == 0.0f)
        out->shininess = 30.0f;
    if (aiGetMaterialFloat(material, AI_MATKEY_SHININESS_STRENGTH, &value) == AI_SUCCESS)
        out->shininessStrength = std::clamp(value, 0.0f, 1.0f);
    // Either factor alone sets hasPbrFactors; the one missing keeps its default.
    if (aiGetMaterialFloat(material, AI_MATKEY_METALLIC_FACTOR, &value) == AI_SUCCESS) {
        out->metallic = std::clamp(value, 0.0f, 1.0f);
        out->hasPbrFactors = true;
    }
    if (aiGetMaterialFloat(material, AI_MATKEY_ROUGHNESS_FACTOR, &value) == AI_SUCCESS) {
        // The lower bound keeps a perfectly smooth material away from zero roughness: 0 becomes
        // 0.045.
        out->roughness = std::clamp(value, 0.045f, 1.0f);
        out->hasPbrFactors = true;
    }

    // Pointers to members let one loop fill a different flag and path for each texture type.
    struct Slot {
        aiTextureType type;
        const char *label;
        bool ModelMaterial::*flag;
        QString ModelMaterial::*path;
    };
    // The order matters where two types share a target, since the later row overwrites the
    // earlier: shininess replaces specular, ambient occlusion replaces lightmap, and roughness
    // replaces metalness. With specular "a.png" and shininess "b.png", specularMap ends as
    // "b.png".
    static const Slot textureSlots[] = {
        {aiTextureType_DIFFUSE, "Diffuse Texture(s)", &ModelMaterial::hasDiffuseMap,
         &ModelMaterial::diffuseMap},
        {aiTextureType_NORMALS, "Normals Texture(s)", &ModelMaterial::hasNormalMap,
         &ModelMaterial::normalMap},
        {aiTextureType_SPECULAR, "Specular Texture(s)", &ModelMaterial::hasSpecularMap,
         &ModelMaterial::specularMap},
        {aiTextureType_SHININESS, "Shininess Texture(s)", &ModelMaterial::hasSpecularMap,
         &ModelMaterial::specularMap},
        {aiTextureType_HEIGHT, "Height Texture(s)", &ModelMaterial::hasHeightMap, &ModelMaterial::heightMap},
        {aiTextureType_REFLECTION, "Reflection Texture(s)", &ModelMaterial::hasReflectionMap,
         &ModelMaterial::reflectionMap},
        {aiTextureType_LIGHTMAP, "Lightmap Texture(s)", &ModelMaterial::hasOcclusionMap,
         &ModelMaterial::occlusionMap},
        {aiTextureType_AMBIENT_OCCLUSION, "Ambient-Occlusion Texture(s)", &ModelMaterial::hasOcclusionMap,
         &ModelMaterial::occlusionMap},
        {aiTextureType_METALNESS, "Metallic Texture(s)", &ModelMaterial::hasMetallicRoughnessMap,
         &ModelMaterial::metallicRoughnessMap},
        {aiTextureType_DIFFUSE_ROUGHNESS, "Roughness Texture(s)", &ModelMaterial::hasMetallicRoughnessMap,
         &ModelMaterial::metallicRoughnessMap},
    };
    for (const Slot &slot : textureSlots) {
        const unsigned count = material->GetTextureCount(slot.type);
        if (count == 0)
            continue;
        qDebug() << slot.label << count << "for Material:" << out->name;
        aiString texturePath;
        // Only the first texture of a type is used, whatever the count. If its path cannot be
        // read, the flag and path stay as they were, possibly set by an earlier row.
        if (aiGetMaterialTexture(material, slot.type, 0, &texturePath) != AI_SUCCESS) {
            qDebug() << "  Failed to get texture for material";
            continue;
        }
        (*out).*slot.flag = true;
        (*out).*slot.path = QString::fromUtf8(texturePath.C_Str());
        qDebug() << "  Texture path" << (*out).*slot.path;
    }
    m_materials.push_back(out);
}

void ModelLoader::ProcessMesh(const aiMesh *mesh)
{
    auto out = std::make_shared<ModelMesh>();
    out->firstIndex = int(m_indices.size());
    // Taken before this mesh's vertices are appended: it is the number of vertices already merged
    // and shifts all the mesh's indices. After 100 vertices, local index 5 becomes 105.
    const std::size_t offset = m_vertices.size() / 3;
    out->name = QString::fromUtf8(mesh->mName.C_Str());
    // Counting stops at the first missing channel, so a mesh with channels 0 and 2 counts one.
    while (out->uvChannelCount < int(AI_MAX_NUMBER_OF_TEXTURECOORDS) &&
           mesh->HasTextureCoords(unsigned(out->uvChannelCount)))
        ++out->uvChannelCount;
    out->hasTangentsAndBitangents = mesh->HasTangentsAndBitangents();
    out->hasNormals = mesh->HasNormals();
    out->hasBones = mesh->HasBones();

    const std::size_t count = mesh->mNumVertices;
    for (std::size_t v = 0; v < count; ++v) {
        m_vertices.push_back(mesh->mVertices[v].x);
        m_vertices.push_back(mesh->mVertices[v].y);
        m_vertices.push_back(mesh->mVertices[v].z);
    }
    // Must run after the vertices are appended, as it sizes the list by them. The zero fill covers
    // earlier meshes without the attribute: if 3 such vertices precede a mesh of 2, the list grows
    // to 15 floats, 0 to 8 stay zero and the mesh writes from 9. Position and attribute thus share
    // one vertex number.
    auto writeVectors = [&](std::vector<float> &list, const aiVector3D *source) {
        list.resize(m_vertices.size(), 0.0f);
        for (std::size_t v = 0; v < count; ++v) {
            list[3 * (offset + v)] = source[v].x;
            list[3 * (offset + v) + 1] = source[v].y;
            list[3 * (offset + v) + 2] = source[v].z;
        }
    };
    if (out->hasNormals)
        writeVectors(m_normals, mesh->mNormals);
    if (out->hasTangentsAndBitangents) {
        writeVectors(m_tangents, mesh->mTangents);
        writeVectors(m_bitangents, mesh->mBitangents);
    }
    if (mesh->HasTextureCoords(0)) {
        const std::size_t total = m_vertices.size() / 3;
        for (int c = 0; c < out->uvChannelCount; ++c) {
            if (m_texCoords.size() < std::size_t(c + 1))
                m_texCoords.resize(std::size_t(c + 1));
            std::vector<float> &list = m_texCoords[std::size_t(c)];
            list.resize(2 * total, 0.0f);
            const bool oneComponent = mesh->mNumUVComponents[c] == 1;
            for (std::size_t v = 0; v < count; ++v) {
                list[2 * (offset + v)] = mesh->mTextureCoords[c][v].x;
                list[2 * (offset + v) + 1] = oneComponent ? 0.0f : mesh->mTextureCoords[c][v].y;
            }
        }
    }
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace &face = mesh->mFaces[f];
        if (face.mNumIndices != 3) {
            qDebug() << "Warning: Mesh face with not exactly 3 indices, ignoring this primitive."
                     << face.mNumIndices;
            continue;
        }
        for (unsigned k = 0; k < 3; ++k)
            m_indices.push_back(quint32(face.mIndices[k] + offset));
    }
    // Counted from what was actually appended, so skipped faces leave no gap in the mesh's index
    // range.
    out->indexCount = int(m_indices.size()) - out->firstIndex;
    if (mesh->mMaterialIndex < m_materials.size())
        out->material = m_materials[mesh->mMaterialIndex];
    m_meshes.push_back(out);
}

// Fills target and then its subtree, parents first, since a child needs its parent's finished
// world transform. parent serves only to recognise the root.
void ModelLoader::ProcessNode(const aiNode *node, ModelNode *parent, ModelNode &target,
                              const QMatrix4x4 &parentWorld, int depth)
{
    if (!parent)
        g_nodeCounter = 0;
    target.name = QString::fromUtf8(node->mName.C_Str());
    // aiMatrix4x4 is row-major, as the QMatrix4x4 constructor reads its array.
    target.transform = QMatrix4x4(&node->mTransformation.a1);
    m_maxNodeDepth = std::max(m_maxNodeDepth, depth);
    // The root is left out of the count, which covers only transforms below it.
    if (depth > 0 && !target.transform.isIdentity())
        ++m_ownTransformNodes;
    // With meshHierarchy 1 this is the product of the transforms from the root down; otherwise it
    // is the node's own transform alone, and parentWorld has no effect.
    target.worldTransform = m_meshHierarchy == 1 ? parentWorld * target.transform : target.transform;
    // Nodes share the mesh objects, so one mesh placed by several nodes exists once in the merged
    // arrays.
    for (unsigned m = 0; m < node->mNumMeshes; ++m)
        if (node->mMeshes[m] < m_meshes.size())
            target.meshes.push_back(m_meshes[node->mMeshes[m]]);

    qDebug() << "NodeName" << target.name;
    qDebug() << "  NodeIndex" << g_nodeCounter;
    qDebug() << "  NumChildren" << node->mNumChildren;
    qDebug() << "  NumMeshes" << node->mNumMeshes;
    for (const std::shared_ptr<ModelMesh> &mesh : target.meshes) {
        qDebug() << "    MeshName" << mesh->name;
        qDebug() << "    MaterialName" << (mesh->material ? mesh->material->name : QString());
        qDebug() << "    MeshVertices" << mesh->indexCount;
        qDebug() << "    numUVChannels" << mesh->uvChannelCount;
        qDebug() << "    hasTangAndBit" << (mesh->hasTangentsAndBitangents ? "true" : "false");
        qDebug() << "    hasNormals" << (mesh->hasNormals ? "true" : "false");
        qDebug() << "    hasBones" << (mesh->hasBones ? "true" : "false");
    }
    ++g_nodeCounter;
    // With the room reserved, adding a sibling does not move the subtrees already built, and
    // references to children stay valid.
    target.children.reserve(node->mNumChildren);
    for (unsigned c = 0; c < node->mNumChildren; ++c) {
        target.children.emplace_back();
        ProcessNode(node->mChildren[c], &target, target.children.back(), target.worldTransform, depth + 1);
    }
}

// Widens the box passed in, so the caller must initialise it. It multiplies the nodes' own
// transforms itself and does not read worldTransform, so the box is that of the fully placed model
// whatever meshHierarchy says.
void ModelLoader::ComputeBounds(const ModelNode &node, const QMatrix4x4 &m, float minimum[3],
                                float maximum[3]) const
{
    const QMatrix4x4 mm = m * node.transform;
    const std::size_t vertexCount = m_vertices.size() / 3;
    for (const std::shared_ptr<ModelMesh> &mesh : node.meshes) {
        const std::size_t last = std::min(m_indices.size(), std::size_t(mesh->firstIndex + mesh->indexCount));
        // Going through the indices rather than the vertices leaves out vertices no triangle uses,
        // which would otherwise enlarge the box. A mesh shared by two nodes is measured in both
        // places.
        for (std::size_t i = std::size_t(mesh->firstIndex); i < last; ++i) {
            const std::size_t e = m_indices[i];
            if (e >= vertexCount)
                continue;
            const float x = m_vertices[3 * e], y = m_vertices[3 * e + 1], z = m_vertices[3 * e + 2];
            for (int r = 0; r < 3; ++r) {
                const float p = mm(r, 0) * x + mm(r, 1) * y + mm(r, 2) * z + mm(r, 3);
                minimum[r] = std::min(minimum[r], p);
                maximum[r] = std::max(maximum[r], p);
            }
        }
    }
    for (const ModelNode &child : node.children)
        ComputeBounds(child, mm, minimum, maximum);
}

void ModelLoader::ApplyToTree(ModelNode &node, const QMatrix4x4 &n)
{
    // Multiplying on the left applies n after the node's placement. Only worldTransform changes:
    // transform keeps the file's value.
    node.worldTransform = n * node.worldTransform;
    for (ModelNode &child : node.children)
        ApplyToTree(child, n);
}

void ModelLoader::NormalizeToUnitSize()
{
    if (!m_rootNode)
        return;
    // The box starts inverted so that the first vertex sets both ends. If there is none it stays
    // inverted, and UnitBoxMatrix answers with the identity.
    const float big = std::numeric_limits<float>::max();
    float minimum[3] = {big, big, big};
    float maximum[3] = {-big, -big, -big};
    ComputeBounds(*m_rootNode, QMatrix4x4(), minimum, maximum);
    const QMatrix4x4 n = UnitBoxMatrix(minimum, maximum);
    // With accumulated transforms each node carries its full placement, so each needs n once.
    // Otherwise the root alone receives it: a product taken down from the root then contains n
    // once, where applying it to every node would repeat the scaling at each level.
    if (m_meshHierarchy == 1)
        ApplyToTree(*m_rootNode, n);
    else
        m_rootNode->worldTransform = n * m_rootNode->worldTransform;
}

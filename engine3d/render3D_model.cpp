// Imported models on the GPU: interleaved vertices with tangents, one vertex
// and one index buffer per model, material textures from the textures folder
// or from the model file, bounding radii, and the shape-model lookup of the
// additional objects.
#include "catalogues/DefShape3D.h"
#include "engine3d/GlObjects.h"
#include "engine3d/ModelImport.h"
#include "engine3d/render3D.h"

#include <QFile>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLTexture>

#include <algorithm>
#include <cmath>

namespace
{

// Name part of a map path (after the last "/" or "\") and its lower-case form.
void TextureFileNameParts(const QString &path, QString &name, QString &lower)
{
    if (path.isEmpty()) {
        name.clear();
        lower.clear();
        return;
    }
    // Whichever separator comes last wins, and a missing one gives -1, so a bare name passes
    // through whole. For "maps\wood/Oak.PNG" the positions are 4 and 9, the cut falls at 9, and
    // the results are "Oak.PNG" and "oak.png".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    name = cut >= 0 ? path.mid(cut + 1) : path;
    lower = name.toLower();
}

double length3(double x, double y, double z)
{
    return std::hypot(x, y, z);
}

// Uploads the record's vertex data (vertexBytes) and the loader's indices into the record's buffers,
// then frees the vertex data and takes the loader's node tree; false (no node tree) when a buffer
// could not be made.
bool uploadModelMesh(ModelGpuFields &fields, int vertexBytes, const ModelLoader &loader,
                     QOpenGLContext *context, QSurface *surface, Basic &log)
{
    const void *vertices = fields.m_vertexData_mesh.data();
    const std::vector<quint32> &indices = loader.m_indices;
    // A buffer object left by an earlier attempt is reused; the record owns it and ReleaseModelGpu
    // gives it up.
    if (!fields.m_vertexBuffer_mesh)
        fields.m_vertexBuffer_mesh = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    if (!fields.m_vertexBuffer_mesh->create() || !fields.m_vertexBuffer_mesh->bind()) {
        log.Trace(QStringLiteral("ERROR: model vertex buffer could not be made"));
        return false;
    }
    // allocate copies the bytes into the buffer bound just above, which is why the CPU copy can be
    // dropped further down. vertexBytes must not exceed what m_vertexData_mesh holds.
    fields.m_vertexBuffer_mesh->allocate(vertices, vertexBytes);
    Utils3D::CheckOpenGLContext(context, surface);
    if (!fields.m_indexBuffer_mesh)
        fields.m_indexBuffer_mesh = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
    if (!fields.m_indexBuffer_mesh->create()) {
        log.Trace(QStringLiteral("m_indexBuffer_mesh->create()"));
        return false;
    }
    if (!fields.m_indexBuffer_mesh->bind()) {
        log.Trace(QStringLiteral("m_indexBuffer_mesh->bind()"));
        return false;
    }
    // Indices stay 32-bit, and the size is passed in bytes as an int, so the index count times 4
    // has to fit one.
    fields.m_indexBuffer_mesh->allocate(indices.data(), int(indices.size() * sizeof(quint32)));
    // clear alone keeps the capacity; shrink_to_fit asks for the memory itself to be given back.
    fields.m_vertexData_mesh.clear();
    fields.m_vertexData_mesh.shrink_to_fit();
    // Set last, after both buffers are filled, because LoadObjectModel takes a non-null root node
    // as the sign that the record is loaded. The record's copy of the handle keeps the tree alive
    // after the loader is gone.
    fields.m_rootNode_mesh = loader.m_rootNode;
    log.Trace(QStringLiteral("m_rootNode_mesh"));
    return true;
}

} // namespace

// --- Records

ModelGpuFields::~ModelGpuFields()
{
    // GL names can only be freed in a current context; without one they go with the context.
    if (QOpenGLContext::currentContext())
        ReleaseModelGpu(*this);
}

// Empties a record so that it can be filled again; the loaders call it before building and the
// destructor calls it at the end. It frees GL objects, so a context must be current. m_radius_mesh
// keeps its old value until the next load writes it.
void ReleaseModelGpu(ModelGpuFields &fields)
{
    // The material records hold plain texture pointers, so the textures have to be released before
    // the list is cleared, or nothing would be left to reach them by.
    for (ModelGpuMaterial &material : fields.m_materials_mesh) {
        ReleaseGlObject(material.baseColorTexture);
        ReleaseGlObject(material.normalTexture);
        ReleaseGlObject(material.specularTexture);
        ReleaseGlObject(material.metallicRoughnessTexture);
        ReleaseGlObject(material.occlusionTexture);
    }
    fields.m_materials_mesh.clear();
    ReleaseGlObject(fields.m_vertexBuffer_mesh);
    ReleaseGlObject(fields.m_indexBuffer_mesh);
    fields.m_vertexData_mesh.clear();
    fields.m_vertexData_mesh.shrink_to_fit();
    // With the root gone, LoadObjectModel no longer sees the record as loaded and will read the
    // model again.
    fields.m_rootNode_mesh.reset();
}

ModelGpuFields *FindObjectModelGpu(const DefObjetSup &object)
{
    // The cast is unchecked: object.model must hold a ModelGpuFields, as LoadObjectModel puts
    // there, or be empty, which gives a null result.
    return static_cast<ModelGpuFields *>(object.model.get());
}

// --- Bounding routines

float ModelVertexRadius(const ModelNode *node, const std::vector<float> &positions,
                        const std::vector<quint32> &indices)
{
    // Walks the node tree and returns the largest distance from the model origin to a transformed
    // vertex that a mesh really indexes. Vertices that no mesh uses do not count, and a null or
    // mesh-less tree gives 0, which the loaders treat as "no result".
    if (!node)
        return 0.0f;
    float r = 0.0f;
    const QMatrix4x4 &m = node->worldTransform;
    const std::size_t vertexCount = positions.size() / 3;
    for (const std::shared_ptr<ModelMesh> &mesh : node->meshes) {
        // The mesh's index range is clipped to the index list: with 300 indices, a mesh starting
        // at 290 with a count of 20 is read up to 300.
        const std::size_t last =
            std::min(indices.size(), std::size_t(mesh->firstIndex) + std::size_t(mesh->indexCount));
        for (std::size_t i = std::size_t(mesh->firstIndex); i < last; ++i) {
            const std::size_t e = indices[i];
            // An index past the last whole position triple is skipped, which keeps the three reads
            // below inside the array.
            if (e >= vertexCount)
                continue;
            const float x = positions[3 * e], y = positions[3 * e + 1], z = positions[3 * e + 2];
            // Applies the upper three rows of the world transform in double, column 3 being the
            // translation. A vertex (3,0,0) in a node moved by (0,4,0) lands on (3,4,0) and gives
            // a radius of 5.
            double p[3];
            for (int row = 0; row < 3; ++row)
                p[row] =
                    double(m(row, 0)) * x + double(m(row, 1)) * y + double(m(row, 2)) * z + double(m(row, 3));
            r = std::max(r, float(length3(p[0], p[1], p[2])));
        }
    }
    // Each child is measured with its own worldTransform; the parent's matrix is not multiplied in
    // here, so the transforms must already be complete.
    for (const ModelNode &child : node->children)
        r = std::max(r, ModelVertexRadius(&child, positions, indices));
    return r;
}

// Returns the length of the longest of the first three columns, which for a plain scale of (2,3,1)
// is 3. The bottom row is included in the length but adds nothing for an affine matrix, where it
// is zero in these columns.
float MatrixMaxAxisScale(const QMatrix4x4 &matrix)
{
    double best = 0.0;
    for (int column = 0; column < 3; ++column) {
        const double length = std::hypot(std::hypot(double(matrix(0, column)), double(matrix(1, column))),
                                         std::hypot(double(matrix(2, column)), double(matrix(3, column))));
        best = std::max(best, length);
    }
    return float(best);
}

float ModelNodeScaledRadius(const ModelNode *node, float radius)
{
    // Written as a negated comparison so that a NaN radius is turned away along with zero and
    // negative ones.
    if (!node || !(radius > 0.0f))
        return 0.0f;
    const QMatrix4x4 &m = node->worldTransform;
    // Estimates the reach of a sphere around the node's origin without looking at vertices: radius
    // times the largest axis scale, plus the distance the node is moved. A radius of 2, a scale of
    // 3 and a shift of length 5 give 11.
    float r = float(double(radius) * MatrixMaxAxisScale(m) + length3(m(0, 3), m(1, 3), m(2, 3)));
    // Children receive the original radius, not the scaled one, since each applies its own world
    // transform. Nodes without meshes count too, unlike in ModelVertexRadius.
    for (const ModelNode &child : node->children)
        r = std::max(r, ModelNodeScaledRadius(&child, radius));
    return r;
}

// --- Vertex building

std::vector<ModelVertex> BuildModelVertices(const std::vector<float> &positions,
                                            const std::vector<float> &normals,
                                            const std::vector<float> &tangents,
                                            const std::vector<float> &bitangents,
                                            const std::vector<float> *uv, float &farthest)
{
    const std::size_t count = positions.size() / 3;
    // These defaults stand wherever the model has no data: position w of 1, normal along x, zero
    // texture coordinates. The groups add up to 4+3+4+4+2+2 = 19 floats, the figure
    // LoadObjectModel uses when it copies the vertices.
    std::vector<ModelVertex> out(
        count, ModelVertex{{0, 0, 0, 1}, {1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0}, {0, 0}});
    farthest = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        ModelVertex &v = out[i];
        v.position[0] = positions[3 * i];
        v.position[1] = positions[3 * i + 1];
        v.position[2] = positions[3 * i + 2];
        // Measured on the raw positions, before node transforms. The loaders fall back on it when
        // the node tree yields no radius.
        farthest = std::max(farthest, float(length3(v.position[0], v.position[1], v.position[2])));
    }
    // A normal list shorter than the position list is accepted; the remaining vertices keep the
    // default normal.
    for (std::size_t i = 0; i < std::min(count, normals.size() / 3); ++i)
        std::copy_n(&normals[3 * i], 3, out[i].normal);
    for (std::size_t i = 0; i < count; ++i) {
        ModelVertex &v = out[i];
        const QVector3D n(v.normal[0], v.normal[1], v.normal[2]);
        QVector3D t(0, 0, 0);
        if (i < tangents.size() / 3)
            t = QVector3D(tangents[3 * i], tangents[3 * i + 1], tangents[3 * i + 2]);
        // The fourth tangent component holds the handedness: -1 when the supplied bitangent points
        // against normal x tangent, otherwise 1. With n=(0,0,1) and t=(1,0,0) the cross product is
        // (0,1,0), so a bitangent of (0,-1,0) gives -1.
        float w = 1.0f;
        // The limit is on the squared length, so a tangent shorter than 1e-6 counts as missing. A
        // supplied tangent that passes is stored as it is, without being normalised.
        if (t.lengthSquared() >= 1e-12f) {
            if (i < bitangents.size() / 3) {
                const QVector3D b(bitangents[3 * i], bitangents[3 * i + 1], bitangents[3 * i + 2]);
                const QVector3D nt = QVector3D::crossProduct(n, t);
                if (b.lengthSquared() >= 1e-12f && nt.lengthSquared() >= 1e-12f &&
                    QVector3D::dotProduct(b, nt) < 0.0f)
                    w = -1.0f;
            }
        } else {
            // Without a usable tangent, one perpendicular to the normal is made. The helper axis
            // changes from z to x when the normal is close to z, because the cross product of
            // nearly parallel vectors shrinks towards zero. For n=(0,0,1) the result is (0,1,0).
            t = std::abs(n.z()) >= 0.9f ? QVector3D::crossProduct(n, QVector3D(1, 0, 0))
                                        : QVector3D::crossProduct(n, QVector3D(0, 0, 1));
            // A zero normal makes the cross product zero as well; the x axis is used then, as
            // there is no direction to normalise.
            t = t.lengthSquared() < 1e-12f ? QVector3D(1, 0, 0) : t.normalized();
        }
        v.tangent[0] = t.x();
        v.tangent[1] = t.y();
        v.tangent[2] = t.z();
        v.tangent[3] = w;
        // Replaces the zero colour set at construction with opaque white.
        std::fill_n(v.colour, 4, 1.0f);
    }
    if (uv)
        for (std::size_t i = 0; i < std::min(count, uv->size() / 2); ++i)
            std::copy_n(&(*uv)[2 * i], 2, out[i].texcoord);
    return out;
}

// The landscape counterpart of BuildModelVertices, with no tangents to build. White is already in
// the defaults, and missing normals or texture coordinates keep theirs.
std::vector<LandscapeVertex> BuildLandscapeVertices(const std::vector<float> &positions,
                                                    const std::vector<float> &normals,
                                                    const std::vector<float> *uv, float &farthest)
{
    const std::size_t count = positions.size() / 3;
    // The layout is 4+3+4+2 = 13 floats, which LoadLandscapeModel relies on when it copies the
    // vertices.
    std::vector<LandscapeVertex> out(count, LandscapeVertex{{0, 0, 0, 1}, {1, 0, 0}, {1, 1, 1, 1}, {0, 0}});
    farthest = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        std::copy_n(&positions[3 * i], 3, out[i].position);
        farthest =
            std::max(farthest, float(length3(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2])));
    }
    for (std::size_t i = 0; i < std::min(count, normals.size() / 3); ++i)
        std::copy_n(&normals[3 * i], 3, out[i].normal);
    if (uv)
        for (std::size_t i = 0; i < std::min(count, uv->size() / 2); ++i)
            std::copy_n(&(*uv)[2 * i], 2, out[i].texcoord);
    return out;
}

// --- Builders

bool render3D::LoadObjectModel(const QString &path, int n)
{
    // Reads the model for record n and fills its GPU fields. True means that the mesh is in place,
    // even if some textures could not be found; false leaves no node tree from this call, so a
    // later call tries again.
    if (n < 0 || std::size_t(n) >= ObjetsSupDef.size())
        return false;
    const DefObjetSup &object = ObjetsSupDef[std::size_t(n)];
    // The model's GPU fields, kept in the record's shared handle (made on first use; copies of the
    // record share them).
    if (!object.model)
        SetObjectModelHandle(std::size_t(n), std::make_shared<ModelGpuFields>());
    // The record is read again through the same reference after the handle is set, so
    // SetObjectModelHandle must store the handle in this very record and must not move the array's
    // elements.
    ModelGpuFields &fields = *FindObjectModelGpu(object);
    // Records sharing the handle pay for one load. The path is not compared, so a loaded record
    // has to be released before another file can be read into it.
    if (fields.m_rootNode_mesh)
        return true;

    ModelLoader loader(1, object.mesh_hierarchy ? 1 : 0);
    CheckOpenGLContext(glContext, glSurface);
    if (!loader.Load(path))
        return false;
    // This is a hint in the log and nothing more; loading goes on with the hierarchy setting
    // unchanged.
    if (!object.mesh_hierarchy && loader.m_maxNodeDepth > 2)
        Trace(QStringLiteral("Model ") + path + QStringLiteral(": ") +
              QString::number(loader.m_maxNodeDepth) + QStringLiteral(" node levels, ") +
              QString::number(loader.m_ownTransformNodes) +
              QStringLiteral(" transforms of their own. Add mesh_hierarchy=True to its .def if its meshes "
                             "are stored in their nodes' local space."));

    // An earlier upload that failed part-way can have left buffers and vertex data behind, so the
    // record is emptied before it is filled.
    ReleaseModelGpu(fields);
    float farthest = 0.0f;
    // Just the first texture coordinate set is used; null tells the vertex builder that there is
    // none.
    const std::vector<float> *uv = loader.m_texCoords.empty() ? nullptr : &loader.m_texCoords[0];
    const std::vector<ModelVertex> vertices = BuildModelVertices(
        loader.m_vertices, loader.m_normals, loader.m_tangents, loader.m_bitangents, uv, farthest);
    // The vertices are copied as a flat float array, 19 floats each. The upload below counts bytes
    // with sizeof(ModelVertex), so a change to that struct must be matched here, or the upload
    // would read a different amount than was copied.
    fields.m_vertexData_mesh.assign(reinterpret_cast<const float *>(vertices.data()),
                                    reinterpret_cast<const float *>(vertices.data()) + vertices.size() * 19);
    float radius = ModelVertexRadius(loader.m_rootNode.get(), loader.m_vertices, loader.m_indices);
    // The tree gives no positive radius when, for example, no node carries a mesh; the farthest
    // raw vertex stands in.
    if (!(radius > 0.0f))
        radius = farthest;
    fields.m_radius_mesh = radius;

    // A failed upload leaves no node tree, so nothing is drawn and the caller learns it must retry.
    if (!uploadModelMesh(fields, int(vertices.size() * sizeof(ModelVertex)), loader, glContext, glSurface,
                         *this))
        return false;

    // Materials: one GPU record per textured material.
    ObjectTextureContext context;
    // Gives the texture lookup access to the images held by the loader. The context also gathers
    // the count and the missing names that are reported once after the loop.
    context.loader = &loader;
    for (const std::shared_ptr<ModelMaterial> &material : loader.m_materials) {
        // Skipped materials get no record, so positions in m_materials_mesh need not match those
        // in the loader's list; materialName is what ties a record to its material.
        if (material->diffuseMap.isEmpty() && material->normalMap.isEmpty() &&
            material->specularMap.isEmpty() && !material->hasOcclusionMap)
            continue;
        ModelGpuMaterial record;
        QString name, lower;
        // The normal map comes before the diffuse map on purpose for textureName: the diffuse name
        // overwrites it, and the normal map's name remains when there is no diffuse map.
        if (material->hasNormalMap) {
            TextureFileNameParts(material->normalMap, name, lower);
            record.normalTexture = LoadObjectMaterialTexture(context, name, lower);
            record.textureName = name;
        }
        if (material->hasDiffuseMap) {
            TextureFileNameParts(material->diffuseMap, name, lower);
            record.baseColorTexture = LoadObjectMaterialTexture(context, name, lower);
            record.textureName = name;
        }
        const QString tail = QStringLiteral(" (material ") + material->name + QStringLiteral(")");
        if (material->hasSpecularMap) {
            TextureFileNameParts(material->specularMap, name, lower);
            record.specularTexture = LoadObjectMaterialTexture(context, name, lower);
            // A missing map is logged and its pointer stays null; the material is still recorded
            // with whatever else was found.
            if (!record.specularTexture)
                Trace(QStringLiteral("Specular texture missing: ") + name + tail);
        }
        if (material->hasMetallicRoughnessMap) {
            TextureFileNameParts(material->metallicRoughnessMap, name, lower);
            record.metallicRoughnessTexture = LoadObjectMaterialTexture(context, name, lower);
            if (!record.metallicRoughnessTexture)
                Trace(QStringLiteral("metallicRoughness map missing: ") + name + tail);
        }
        if (material->hasOcclusionMap) {
            TextureFileNameParts(material->occlusionMap, name, lower);
            record.occlusionTexture = LoadObjectMaterialTexture(context, name, lower);
            if (!record.occlusionTexture)
                Trace(QStringLiteral("Occlusion map missing: ") + name + tail);
        }
        record.metallic = material->metallic;
        record.roughness = material->roughness;
        record.hasPbrFactors = material->hasPbrFactors;
        record.materialName = material->name;
        // The list receives a copy with the same texture pointers. From here on the textures
        // belong to the model's fields and are freed by ReleaseModelGpu.
        fields.m_materials_mesh.push_back(record);
    }
    if (context.fromModelCount > 0)
        Trace(QStringLiteral("%1 map(s) of the model %2: taken from the model read, embedded (no search "
                             "in %3)")
                  .arg(context.fromModelCount)
                  .arg(path, RepertoireDonnees));
    if (!context.missing.isEmpty())
        Trace(QStringLiteral("Embedded maps not found for %1: %2 (the material names one, the model does "
                             "not hold it)")
                  .arg(path, context.missing.join(QStringLiteral(", "))));
    return true;
}

QOpenGLTexture *render3D::LoadObjectMaterialTexture(ObjectTextureContext &context, const QString &fileName,
                                                    const QString &lowerName)
{
    // Names starting with "*" refer to images inside the model, so the textures folder is not
    // searched for them. Other names try the folder first and the model second, which lets a file
    // in the folder take precedence.
    const bool embeddedReference = fileName.startsWith(QLatin1Char('*'));
    if (!embeddedReference) {
        QOpenGLTexture *texture = LoadTexture(glContext, glSurface, 0, 1, RepertoireDonnees, fileName,
                                              QString(), 2, 0, 0, 0, maxTextureSize, 0);
        // The second attempt matters where file names are case-sensitive: "Oak.PNG" is retried as
        // "oak.png". It is left out when the name is already lower-case.
        if (!texture && lowerName != fileName)
            texture = LoadTexture(glContext, glSurface, 0, 1, RepertoireDonnees, lowerName, QString(), 2, 0,
                                  0, 0, maxTextureSize, 0);
        if (texture)
            return texture;
    }
    const QImage image = context.loader ? context.loader->FindCachedTexture(fileName) : QImage();
    if (!image.isNull()) {
        CheckOpenGLContext(glContext, glSurface);
        // Flipped top to bottom, because QImage stores its top row first while OpenGL places the
        // first row of a texture at the bottom.
        QOpenGLTexture *texture = CreateTexture(image.mirrored(false, true), 1);
        if (texture)
            ++context.fromModelCount;
        return texture;
    }
    // Just the "*" names are collected as missing. An ordinary name that is found nowhere returns
    // null, and reporting it is left to the caller.
    if (embeddedReference)
        context.missing << fileName;
    return nullptr;
}

// Same order as LoadObjectMaterialTexture, folder before model, but with the lower-case name alone
// and without counting or listing missing maps. The caller takes over the texture.
QOpenGLTexture *render3D::LoadLandscapeMaterialTexture(ModelLoader &loader, const QString &lowerName)
{
    if (!lowerName.startsWith(QLatin1Char('*'))) {
        QOpenGLTexture *texture = LoadTexture(glContext, glSurface, 0, 1, RepertoireDonnees, lowerName,
                                              QString(), 2, 0, 0, 0, maxTextureSize, 0);
        if (texture)
            return texture;
    }
    const QImage image = loader.FindCachedTexture(lowerName);
    if (image.isNull())
        return nullptr;
    CheckOpenGLContext(glContext, glSurface);
    return CreateTexture(image.mirrored(false, true), 1);
}

bool render3D::LoadLandscapeModel(const QString &path)
{
    // Unlike LoadObjectModel, this has no test for a model already loaded: each successful read
    // replaces the previous landscape.
    if (!m_landscapeModel)
        return false;
    ModelGpuFields &fields = m_landscapeModel->gpu;
    ModelLoader loader(1, 0);
    CheckOpenGLContext(glContext, glSurface);
    if (!loader.Load(path))
        return false;

    // Done after the file has been read, so a failed read leaves the previous landscape as it was.
    ReleaseModelGpu(fields);
    float farthest = 0.0f;
    const std::vector<float> *uv = loader.m_texCoords.empty() ? nullptr : &loader.m_texCoords[0];
    const std::vector<LandscapeVertex> vertices =
        BuildLandscapeVertices(loader.m_vertices, loader.m_normals, uv, farthest);
    // 13 floats for each LandscapeVertex; this must stay in step with the struct, whose sizeof
    // sets the upload size below.
    fields.m_vertexData_mesh.assign(reinterpret_cast<const float *>(vertices.data()),
                                    reinterpret_cast<const float *>(vertices.data()) + vertices.size() * 13);
    float radius = ModelVertexRadius(loader.m_rootNode.get(), loader.m_vertices, loader.m_indices);
    if (!(radius > 0.0f))
        radius = farthest;
    // Takes the larger of the measured radius and the estimate from the node transforms, so the
    // stored value is never below what the vertices gave. With a measured 8 and an estimate of 11,
    // it is 11.
    fields.m_radius_mesh = std::max(radius, ModelNodeScaledRadius(loader.m_rootNode.get(), farthest));

    if (!uploadModelMesh(fields, int(vertices.size() * sizeof(LandscapeVertex)), loader, glContext, glSurface,
                         *this))
        return false;

    // Cuts after the last "/" and then after the last "\" of what remains, so mixed separators
    // work: "Maps\Sand/Dune.JPG" becomes "dune.jpg".
    auto mapName = [](const QString &path) {
        QString name = path.toLower();
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        return name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    };
    for (const std::shared_ptr<ModelMaterial> &material : loader.m_materials) {
        // The landscape uses diffuse and normal maps alone; a material with neither gets no
        // record.
        if (material->diffuseMap.isEmpty() && material->normalMap.isEmpty())
            continue;
        ModelGpuMaterial record;
        if (material->hasNormalMap) {
            record.textureName = mapName(material->normalMap);
            record.normalTexture = LoadLandscapeMaterialTexture(loader, record.textureName);
        }
        if (material->hasDiffuseMap) {
            record.textureName = mapName(material->diffuseMap);
            record.baseColorTexture = LoadLandscapeMaterialTexture(loader, record.textureName);
        }
        record.materialName = material->name;
        fields.m_materials_mesh.push_back(record);
    }
    return true;
}

// --- Shape models of the additional objects

qint64 render3D::FindObjectModelFile(const QString &name, const DefObjetSup &templateRecord,
                                     DefShape3D &shape, QHash<QString, qint64> &nameIndex,
                                     QHash<QString, qint64> &lowerNameIndex)
{
    // Finds or creates the object record for a shape name, ignoring case. After "Rock" has been
    // added, "ROCK" gets the same index, and nameIndex keeps just the first spelling.
    const QString lower = name.toLower();
    qint64 n = -1;
    const auto found = lowerNameIndex.constFind(lower);
    if (found != lowerNameIndex.constEnd()) {
        n = found.value();
    } else {
        // A new record starts as a copy of the template's settings and is entered in both indexes,
        // so the next lookup finds it instead of adding a second one.
        n = qint64(AddObject(templateRecord));
        nameIndex.insert(name, n);
        lowerNameIndex.insert(lower, n);
    }
    // The file name is looked up on disk while it is still empty and then kept in the shape. A
    // .ply is preferred to an .obj of the same name; if neither exists, the next call looks again.
    if (shape.localFile.isEmpty()) {
        const QString base = RepertoireDonnees + QStringLiteral("/objects/") + shape.name;
        if (QFile::exists(base + QStringLiteral(".ply")))
            shape.localFile = shape.name + QStringLiteral(".ply");
        else if (QFile::exists(base + QStringLiteral(".obj")))
            shape.localFile = shape.name + QStringLiteral(".obj");
    }
    // Applies to records that were already there as well as new ones. The index is returned even
    // when no model file was found, so a valid index does not mean there is a model to load.
    if (!shape.localFile.isEmpty() && n >= 0)
        SetObjectModelFile(std::size_t(n), shape.localFile);
    return n;
}

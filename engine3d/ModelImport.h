#pragma once
// Import of one 3D model file (PLY, OBJ, glTF, GLB and the other formats of
// the Open Asset Import Library) into plain data: merged flat vertex and
// index lists, shared material and mesh records, a node tree with one world
// transform per node, and the textures carried inside the file.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMatrix4x4>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct aiMaterial;
struct aiMesh;
struct aiNode;
struct aiScene;

// One material of the scene, as the model passes read it.
struct ModelMaterial {
    QString name;                         // "?mat.name"; empty when none
    float ambient[3] = {0, 0, 0};         // "$clr.ambient" x 0.2, linear 0..1
    float diffuse[3] = {0, 0, 0};         // "$clr.diffuse", linear 0..1
    float specular[3] = {0, 0, 0};        // "$clr.specular", linear 0..1
    float shininess = 0.0f;               // "$mat.shininess" (Phong exponent); exactly 0 becomes 30
    float shininessStrength = 1.0f;       // "$mat.shinpercent" limited to 0..1; 1 when absent
    bool hasDiffuseMap = false;           // a diffuse texture was found
    bool hasNormalMap = false;            // a normals texture was found
    QString diffuseMap;                   // path of the first diffuse texture, as written in the file
    QString normalMap;                    // path of the first normals texture
    bool hasSpecularMap = false;          // a specular or shininess texture was found
    QString specularMap;                  // its path (shininess wins)
    bool hasReflectionMap = false;        // a reflection texture was found
    QString reflectionMap;                // its path
    bool hasHeightMap = false;            // a height texture was found
    QString heightMap;                    // its path
    bool hasOcclusionMap = false;         // a light-map or ambient-occlusion texture was found
    QString occlusionMap;                 // its path (ambient occlusion wins)
    float metallic = 0.0f;                // "$mat.metallicFactor" limited to 0..1; 0 when absent
    float roughness = 1.0f;               // "$mat.roughnessFactor" limited to 0.045..1; 1 when absent
    bool hasMetallicRoughnessMap = false; // a metalness or diffuse-roughness texture was found
    QString metallicRoughnessMap;         // its path (roughness wins)
    bool hasPbrFactors = false;           // metallic or roughness factor present
};

// One mesh of the scene: a range of the merged index list.
struct ModelMesh {
    QString name;                            // mesh name; empty when none
    int indexCount = 0;                      // indices the mesh added to the merged list
    int firstIndex = 0;                      // position of its first index in the merged list
    std::shared_ptr<ModelMaterial> material; // the scene material the mesh names
    int uvChannelCount = 0;                  // consecutive texture-coordinate channels from 0, at most 8
    bool hasTangentsAndBitangents = false;   // both present and at least one vertex
    bool hasNormals = false;                 // normals present and at least one vertex
    bool hasBones = false;                   // at least one bone
};

// One node of the model tree.
struct ModelNode {
    QString name;                                   // node name
    QMatrix4x4 transform;                           // own transform, model units
    QMatrix4x4 worldTransform;                      // transform applied to the node's meshes when drawn
    std::vector<std::shared_ptr<ModelMesh>> meshes; // the loader's mesh records named by the node
    std::vector<ModelNode> children;                // child nodes in file order
};

class ModelLoader
{
  public:
    // normalize non-zero: Load ends by fitting the model into a unit box; meshHierarchy 1: world
    // transforms are the product of the transforms from the root, else each node's own transform.
    ModelLoader(int normalize, int meshHierarchy);

    // Imports the file at path (full path, used unchanged) and fills every member; true on success.
    bool Load(const QString &path);
    // Each non-null out-parameter receives the address of the flat position (x, y, z), normal
    // (x, y, z) and merged index lists.
    void GetGeometry(std::vector<float> **vertices, std::vector<float> **normals,
                     std::vector<quint32> **indices);
    // The same for the texture-coordinate channels (u, v per vertex), tangents and bitangents (x, y, z).
    void GetTexturing(std::vector<std::vector<float>> **texCoords, std::vector<float> **tangents,
                      std::vector<float> **bitangents);
    // Embedded texture stored under TextureKey(name); null image when none.
    QImage FindCachedTexture(const QString &name) const;
    // File-name part of path (after the last directory separator), lower-cased.
    static QString TextureKey(const QString &path);

    std::vector<float> m_vertices;                           // x, y, z per vertex, meshes in scene order
    std::vector<float> m_normals;                            // x, y, z per vertex (0 where a mesh had none)
    std::vector<quint32> m_indices;                          // three per triangle, offsets applied
    std::vector<std::vector<float>> m_texCoords;             // per channel: u, v per vertex
    std::vector<float> m_tangents;                           // x, y, z per vertex
    std::vector<float> m_bitangents;                         // x, y, z per vertex
    std::vector<std::shared_ptr<ModelMaterial>> m_materials; // one per scene material
    std::vector<std::shared_ptr<ModelMesh>> m_meshes;        // one per scene mesh
    std::shared_ptr<ModelNode> m_rootNode;                   // null until a load succeeds
    int m_normalize = 0;                                     // see the constructor
    int m_meshHierarchy = 0;                                 // see the constructor
    int m_maxNodeDepth = 0;                                  // deepest node level (root 0)
    int m_ownTransformNodes = 0; // nodes below the root whose transform is not the identity
    std::unique_ptr<QHash<QString, QImage>> m_embeddedTextures; // key -> image; absent when the file has none

  private:
    void ReadEmbeddedTextures(const aiScene *scene);
    void ProcessMaterial(const aiMaterial *material);
    void ProcessMesh(const aiMesh *mesh);
    void ProcessNode(const aiNode *node, ModelNode *parent, ModelNode &target, const QMatrix4x4 &parentWorld,
                     int depth);
    void NormalizeToUnitSize();
    void ComputeBounds(const ModelNode &node, const QMatrix4x4 &m, float minimum[3], float maximum[3]) const;
    void ApplyToTree(ModelNode &node, const QMatrix4x4 &n);
};

// Post-processing flags of the import (tangents, joined vertices, triangles, smooth normals,
// validation, sorting by primitive type, merged meshes): 0x20844B.
unsigned ModelImportFlags();

// Byte range [begin, end) of the JSON text of a glTF file: for a binary container (magic "glTF")
// the first chunk, else the whole file. False when the binary header is not a version-2 container
// with a JSON first chunk. binary (when not null) tells whether the file is a binary container.
bool GltfJsonRange(const QByteArray &file, qsizetype &begin, qsizetype &end, bool *binary = nullptr);
// Replaces every negative "texCoord" value in [begin, end) of data by 0 padded with spaces (same
// length); appends one "texCoord = -N -> 0" text per correction. Returns the number of corrections.
int RepairGltfTexCoords(QByteArray &data, qsizetype begin, qsizetype end, QStringList &corrections);
// Matrix that maps the box [minimum, maximum] (model units) into a unit box centred on the origin:
// p -> (p - centre) / largest extent. The identity when the box is inverted, empty or not finite.
QMatrix4x4 UnitBoxMatrix(const float minimum[3], const float maximum[3]);

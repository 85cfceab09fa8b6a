#pragma once
// GPU records of imported models: the vertex layouts, the material records,
// the model GPU fields of an additional object or of the landscape, and the
// bounding routines the model passes use.
#include <QMatrix4x4>
#include <QString>
#include <QStringList>
#include <QVector3D>

#include <memory>
#include <vector>

class ModelLoader;
class QOpenGLBuffer;
class QOpenGLTexture;
struct DefObjetSup;
struct ModelNode;

// GPU vertex of object models, 76 bytes.
struct ModelVertex {
    float position[4];  // a_position @0: x, y, z (model units), w = 1
    float normal[3];    // a_normal @16: unit normal; (1, 0, 0) when the model gives none
    float tangent[4];   // a_tangent @28: tangent x, y, z and handedness w (+1 or -1)
    float colour[4];    // a_color @44: 1, 1, 1, 1
    float texcoord[2];  // a_texcoord @60: u, v of channel 0; 0, 0 when none
    float texcoord2[2]; // a_texcoord2 @68: always 0, 0
};
static_assert(sizeof(ModelVertex) == 76, "ModelVertex is 76 bytes");

// GPU vertex of the landscape model, 52 bytes.
struct LandscapeVertex {
    float position[4]; // a_position @0: x, y, z (model units), w = 1
    float normal[3];   // a_normal @16; (1, 0, 0) when none
    float colour[4];   // a_color @28: 1, 1, 1, 1
    float texcoord[2]; // a_texcoord @44: u, v of channel 0
};
static_assert(sizeof(LandscapeVertex) == 52, "LandscapeVertex is 52 bytes");

// One textured material of a model on the GPU, paired with meshes by materialName.
struct ModelGpuMaterial {
    QOpenGLTexture *baseColorTexture = nullptr;         // diffuse map, null when absent
    QOpenGLTexture *normalTexture = nullptr;            // normal map
    QOpenGLTexture *specularTexture = nullptr;          // specular map
    QOpenGLTexture *metallicRoughnessTexture = nullptr; // metallic-roughness map
    QOpenGLTexture *occlusionTexture = nullptr;         // ambient-occlusion map
    float metallic = 0.0f;                              // 0..1
    float roughness = 1.0f;                             // 0.045..1
    bool hasPbrFactors = false;                         // metallic or roughness factor given
    QString textureName;                                // file name of the diffuse (else normal) map
    QString materialName;                               // ModelMaterial name
};

// Model GPU fields of an additional object or of the landscape. The record owns its buffers and
// textures; they are released by ReleaseModelGpu (rebuilds) or when the last holder goes away
// while a GL context is current.
struct ModelGpuFields {
    std::shared_ptr<ModelNode> m_rootNode_mesh;     // node tree; its presence means "on the GPU"
    QOpenGLBuffer *m_vertexBuffer_mesh = nullptr;   // interleaved vertices
    QOpenGLBuffer *m_indexBuffer_mesh = nullptr;    // 32-bit indices
    std::vector<float> m_vertexData_mesh;           // interleaved vertices between building and upload
    float m_radius_mesh = 0.0f;                     // bounding radius around the origin, model units
    std::vector<ModelGpuMaterial> m_materials_mesh; // textured materials in loader order

    ModelGpuFields() = default;
    ModelGpuFields(const ModelGpuFields &) = delete;
    ModelGpuFields &operator=(const ModelGpuFields &) = delete;
    ~ModelGpuFields();
};

// Releases the buffers and material textures of fields (a current GL context is required for the
// GL names to be freed) and empties the node tree, vertex data and material records.
void ReleaseModelGpu(ModelGpuFields &fields);

// Model GPU fields of an additional object, kept in its shared model handle (made on first use by the
// model loading; copies of the record share them, and the fields are not the record's own); null when
// the object has none yet.
ModelGpuFields *FindObjectModelGpu(const DefObjetSup &object);

// The ground-panorama model of the chosen landscape.
struct LandscapeModel {
    bool displayed = false;   // the model file loaded; read by the landscape pass
    bool modelLoaded = false; // cleared before each load
    float scale = 0.0f;       // "scale" of the landscape definition
    float deltaPosZ = 0.0f;   // "delta_pos_z", model units
    float walkingStep = 0.0f; // "walking_step", model units per key press
    QVector3D walkPosition;   // placement of the model (walking), model units
    ModelGpuFields gpu;       // model GPU fields
};

// Call context of the object material texture lookup.
struct ObjectTextureContext {
    ModelLoader *loader = nullptr; // loader of the model being built
    int fromModelCount = 0;        // textures taken from the model file itself
    QStringList missing;           // embedded references ("*" names) the model does not carry
};

// Largest distance from the origin of a vertex drawn by node or its descendants, each through its
// node's worldTransform (positions x, y, z model units; merged index list); 0 for a null node.
float ModelVertexRadius(const ModelNode *node, const std::vector<float> &positions,
                        const std::vector<quint32> &indices);
// Largest length of the first three columns of matrix (four components each).
float MatrixMaxAxisScale(const QMatrix4x4 &matrix);
// Largest over node and descendants of radius x MatrixMaxAxisScale(worldTransform) + |translation|;
// 0 for a null node or radius <= 0.
float ModelNodeScaledRadius(const ModelNode *node, float radius);

// Interleaved ModelVertex array from the loader lists (positions, normals, tangents and
// bitangents x, y, z per vertex; uv pairs of channel 0); farthest receives the largest distance of
// a vertex from the origin (model units).
std::vector<ModelVertex> BuildModelVertices(const std::vector<float> &positions,
                                            const std::vector<float> &normals,
                                            const std::vector<float> &tangents,
                                            const std::vector<float> &bitangents,
                                            const std::vector<float> *uv, float &farthest);
// The same in the LandscapeVertex layout.
std::vector<LandscapeVertex> BuildLandscapeVertices(const std::vector<float> &positions,
                                                    const std::vector<float> &normals,
                                                    const std::vector<float> *uv, float &farthest);

// Lighting values of one model material as the model pass sends them.
struct ModelLightingValues {
    float pbrMode = 0.0f;          // 1: metallic path of the probes shader
    bool specNull = false;         // squared specular colour below 1e-6
    bool deduced = false;          // strength deduced from metallic ("mesh_brillance")
    float specularStrength = 0.0f; // "v_specularStrength", 0..1
    float shininess = 0.0f;        // "v_specular".w, Phong exponent
};
// normalMapBound, metallicRoughnessBound: textures bound for the mesh; specular colour 0..1;
// sunGain: modelSunGain.
ModelLightingValues ComputeModelLighting(bool normalMapBound, bool metallicRoughnessBound, bool hasPbrFactors,
                                         float metallic, const float specular[3], float shininess,
                                         float shininessStrength, bool meshBrillance, float sunGain);

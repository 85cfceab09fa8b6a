#pragma once
// One asteroid, comet or moon with a 3D shape model (data/3d_shapes_*.ini).
#include <QString>

#include <cstdint>

// The three lists of shapes: AsteroidShapes, CometShapes, MoonShapes.
enum class ShapeKind { Asteroid, Comet, Moon };

struct DefShape3D {
    QString name;                // "Name" ("/" replaced by "-" for comets)
    QString modelUrl;            // "3d_file_url": model location on the server
    QString localFile;           // local path of the downloaded model; empty after reading
    QString texture;             // "Texture": texture file name
    bool enabled = true;         // true after reading; cleared when the downloaded files are missing
    float meanDiameter = 0.0f;   // "Mean_Diameter", as in the file, 0..10000
    float rotationPeriod = 0.0f; // "Rotation_period", as in the file, 0..10000
    float axisDeltaAlpha = 0.0f; // "Axe_delta_alpha" (moons only), as in the file
    float axisDeltaBeta = 0.0f;  // "Axe_delta_beta" (moons only), as in the file
    float axisDeltaGamma = 0.0f; // "Axe_delta_gamma" (moons only), as in the file
    float albedo = 0.0f;         // "Albedo", 0..1
    float scale = 0.0f;          // "Scale": model scale, above 0 and below 100000
    QString dataSources;         // "Data_sources": credit text or link
    std::int32_t size = 0;       // "Size", as written in the file
};

// The model file a download left on disk recorded in shape: its localFile, or, when localFile is empty
// (no model file there), the shape disabled.
void RecordShapeModelFile(DefShape3D &shape, const QString &localFile);

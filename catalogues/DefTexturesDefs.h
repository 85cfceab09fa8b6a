#pragma once
// Star picture and landscape definitions (textures/Stars/*.def, textures/landscapes/*.def).
#include <QString>

struct DefEtoilesDef {
    QString name;        // name shown in the settings
    QString file;        // image file name in textures/Stars
    QString preview;     // preview picture name
    bool loaded = false; // set by the texture loading once the picture is loaded
};

struct DefPaysagesDef {
    QString name;                // name shown in the settings
    QString file;                // picture ("file") or, for a 3D landscape, sphere texture ("texture_sphere")
    QString mesh;                // 3D landscape model file in the objects folder
    QString cubeRight;           // cube face names in textures/landscapes ("cube_right")
    QString cubeLeft;            // "cube_left"
    QString cubeFront;           // "cube_front"
    QString cubeBack;            // "cube_back"
    QString cubeDown;            // "cube_down"
    QString cubeTop;             // top face: never read, stays empty
    QString preview;             // preview picture name
    bool is3d = false;           // "3d"
    bool cube = false;           // "cube"
    bool cubeLoaded = false;     // the cube faces are loaded (texture loading)
    bool meshLoaded = false;     // the 3D model is loaded (texture loading)
    float scale = 0.0f;          // 3D model scale
    float delta_pos_z = 0.0f;    // vertical offset of the 3D model, model units
    float walking_step = 0.001f; // length of one walking step, model units
};

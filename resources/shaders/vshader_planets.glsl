// Planet surface program, vertex stage: placement, per-vertex sunlight and,
// from bump level 4, the tangent frame in which the fragment stage lights the
// relief (light and camera directions, tangent-space texture coordinate).
#include "variant_flags.glslinc"
#ifdef GL_ES
precision highp float;
precision highp int;
#endif
layout(location = 0) in vec4 a_position;  // object space, w = 1
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texcoord;
layout(location = 3) in vec2 a_texcoord2;
layout(location = 4) in vec3 a_normal;    // object space
layout(location = 5) in vec4 a_tangent;   // tangent xyz, bitangent sign w
uniform mat4 mvp_matrix;   // view-projection
uniform mat4 mat;          // model
uniform mat4 u_normal_mat; // transpose of the inverse model
uniform mat4 u_lightMat;   // light view-projection of the shadow map
uniform vec3 v_light;      // light direction in the body's own frame
uniform vec3 v_light2;     // light position (scene frame) for the tangent frame
uniform vec3 obs_pos;      // viewer position (scene frame)
uniform vec4 params;       // x per-vertex sunlight, y night lights / flare cut-out, z bump level, w ocean / tile mode
uniform vec4 params4;      // unified Earth mode (x on)
#if defined(OV_TERMINATOR_CLIP)
uniform float u_terminatorSide; // with GL_CLIP_DISTANCE0 on: 1 keeps the day side and the twilight, -1 the night past them
#endif
out vec4 v_color;
out vec2 v_texcoord;
out vec2 v_texcoordTS;     // tangent-space texture coordinate
out vec3 v_worldPos;
out vec3 v_worldNormal;
out vec3 v_geomNormal;     // geometric normal, scene frame
out vec3 v_objectNormal;
out vec3 v_lightTS;        // towards the light, tangent space
out vec3 v_cameraTS;       // towards the camera, tangent space
out vec4 v_shadowCoord;
void main()
{
    vec4 world = mat * a_position;
    gl_Position = mvp_matrix * world;
    v_shadowCoord = u_lightMat * world;
    v_worldPos = world.xyz;
    v_worldNormal = vec3(0.0, 0.0, 1.0);
    v_geomNormal = normalize(mat3(u_normal_mat) * a_normal);
    v_objectNormal = a_normal;
    v_texcoord = a_texcoord;
    v_texcoordTS = a_texcoord;
    v_lightTS = vec3(0.0, 0.0, 1.0);
    v_cameraTS = vec3(0.0, 0.0, 1.0);
#if defined(OV_TERMINATOR_CLIP)
    // The Earth's night past N . L = -0.15 (its day light 0 at every point there: the fragment's normalised
    // normal lies further still) is drawn apart, by the program of its night side.
    gl_ClipDistance[0] = u_terminatorSide * (dot(a_normal, normalize(v_light)) + 0.15);
#endif

    if (params.x > 0.5 && params.x < 1.5) {
#if defined(OV_VARIANT_41)
        v_color = vec4(a_color.rgb * clamp(dot(a_normal, v_light), 0.0, 1.0), 1.0);
#else
        // The unified Earth mode lights per fragment: the vertex colour stays as given.
        if (params4.x > 0.5)
            v_color = vec4(a_color.rgb, 1.0);
        else
            v_color = vec4(a_color.rgb * clamp(dot(a_normal, v_light), 0.0, 1.0), 1.0);
#endif
    } else {
        v_color = a_color;
    }

    if (params.z >= 4.0) {
        vec3 N = normalize(mat3(u_normal_mat) * a_normal);
        vec3 T = normalize(mat3(u_normal_mat) * a_tangent.xyz);
        vec3 B = cross(N, T) * a_tangent.w;
        vec3 toLight = normalize(v_light2 - world.xyz);
        vec3 toCamera = normalize(obs_pos - world.xyz);
        v_worldNormal = N;
        v_lightTS = vec3(dot(toLight, T), dot(toLight, B), dot(toLight, N));
        v_cameraTS = vec3(dot(toCamera, T), dot(toCamera, B), dot(toCamera, N));
    }
}

#version 320 es
precision highp float;
precision highp int;
// Relief tiles, geometry stage: gives each corner of a triangle its distance in
// pixels to the opposite edge, for the wireframe line and the edge probe.
layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;

in worldVertex {
    vec4 worldPosition;
    vec3 worldNormal;
    vec3 objNormal;
    vec4 position;
    vec3 normal;
    vec2 texCoords;
    float tessNiveau;
    float tessNiveauInt;
    float tessHauteur;
    float tessAmpli;
    float tessFondu;
    vec2 tessExtent;
} inVertex[];

out wireFrameVertex {
    vec3 edgeDistance; // pixels to the opposite edge, per corner
    vec4 worldPosition;
    vec3 worldNormal;
    vec3 objNormal;
    vec4 position;
    vec3 normal;
    vec2 texCoords;
    float tessNiveau;
    float tessNiveauInt;
    float tessHauteur;
    float tessAmpli;
    float tessFondu;
    vec2 tessExtent;
} outVertex;

uniform mat4 viewportMatrix; // normalised device coordinates -> pixels

float angleFromSides(float opposite, float s1, float s2)
{
    float d = 2.0 * s1 * s2;
    return d > 0.0 ? acos(clamp((s1 * s1 + s2 * s2 - opposite * opposite) / d, -1.0, 1.0)) : 0.0;
}

void emitCorner(int i, vec3 edgeDistance)
{
    outVertex.edgeDistance = edgeDistance;
    outVertex.worldPosition = inVertex[i].worldPosition;
    outVertex.worldNormal = inVertex[i].worldNormal;
    outVertex.objNormal = inVertex[i].objNormal;
    outVertex.position = inVertex[i].position;
    outVertex.normal = inVertex[i].normal;
    outVertex.texCoords = inVertex[i].texCoords;
    outVertex.tessNiveau = inVertex[i].tessNiveau;
    outVertex.tessNiveauInt = inVertex[i].tessNiveauInt;
    outVertex.tessHauteur = inVertex[i].tessHauteur;
    outVertex.tessAmpli = inVertex[i].tessAmpli;
    outVertex.tessFondu = inVertex[i].tessFondu;
    outVertex.tessExtent = inVertex[i].tessExtent;
    gl_Position = gl_in[i].gl_Position;
    EmitVertex();
}

void main()
{
    vec2 p0 = vec2(viewportMatrix * (gl_in[0].gl_Position / gl_in[0].gl_Position.w));
    vec2 p1 = vec2(viewportMatrix * (gl_in[1].gl_Position / gl_in[1].gl_Position.w));
    vec2 p2 = vec2(viewportMatrix * (gl_in[2].gl_Position / gl_in[2].gl_Position.w));
    float a = length(p1 - p2);
    float b = length(p2 - p0);
    float c = length(p1 - p0);
    float alpha = angleFromSides(a, b, c);
    float beta = angleFromSides(b, a, c);
    emitCorner(0, vec3(abs(c * sin(beta)), 0.0, 0.0));
    emitCorner(1, vec3(0.0, abs(c * sin(alpha)), 0.0));
    emitCorner(2, vec3(0.0, 0.0, abs(b * sin(alpha))));
    EndPrimitive();
}

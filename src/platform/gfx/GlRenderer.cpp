#include "platform/gfx/GlRenderer.h"

#include "platform/core/Log.h"
#include "platform/gfx/DrawList.h"
#include "platform/gfx/PrimitiveGeometry.h"
#include "platform/math/Vector2.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int kShapeCount = 4;

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vLightSpace;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Sun (kept off what the shadow map sees in front of it), sky light from above and ground
// light from below, a faint metre grid on level surfaces so distances read, and fog far away.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vLightSpace;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uHaze;
uniform sampler2DShadow uShadow;
uniform float uShadowed;
out vec4 oColor;

float SunVisible(float facing)
{
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (uShadowed < 0.5 || p.z > 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0))))
        return 1.0;
    float bias = mix(0.004, 0.0008, facing);
    vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
    float seen = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            seen += texture(uShadow, vec3(p.xy + vec2(x, y) * texel, p.z - bias));
    return seen / 9.0;
}

void main()
{
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing && uColor.a < 1.0) n = -n;
    vec3 toSun = -uLightDirection;
    float facing = max(dot(n, toSun), 0.0);
    float sun = facing > 0.0 ? facing * SunVisible(facing) : 0.0;
    // Light bounced back from the side away from the sun, so shaded walls still read.
    vec3 toFill = normalize(vec3(-toSun.x, 0.4, -toSun.z));
    float fill = 0.35 * max(dot(n, toFill), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * (1.0 + fill);
    vec2 cell = abs(fract(vWorld.xz) - 0.5);
    float grid = abs(n.y) > 0.9 ? 1.0 - 0.08 * step(0.47, max(cell.x, cell.y)) : 1.0;
    vec3 lit = uColor.rgb * grid * (ambient + uLightColor * sun) + uEmission;
    float fog = clamp((distance(vWorld, uEye) - 20.0) / 180.0, 0.0, 0.7);
    oColor = vec4(mix(lit, uHaze, fog), uColor.a);
}
)";

// Depth only, seen from the sun.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Lines and billboards; a billboard's corner runs from -1 to 1 across it and rounds it
// into a soft disc (a line's corner is 0: solid).
const char* const kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vCorner;
void main()
{
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kColorFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 oColor;
void main()
{
    float edge = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    oColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// One triangle over the whole screen; no vertex data needed.
const char* const kLookVertex = R"(#version 330 core
out vec2 vUv;
void main()
{
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kLookFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec3 uTint;
uniform float uSaturation;
uniform float uVignette;
uniform vec3 uVignetteColor;
out vec4 oColor;
void main()
{
    vec3 c = texture(uScene, vUv).rgb;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = max(mix(vec3(grey), c, uSaturation), 0.0) * uTint;
    float edge = smoothstep(0.3, 0.85, length(vUv - 0.5) * 1.3);
    oColor = vec4(mix(c, uVignetteColor, uVignette * edge), 1.0);
}
)";

struct Mat4 {
    std::array<float, 16> m{}; // column major

    static Mat4 Identity()
    {
        Mat4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    Mat4 operator*(const Mat4& o) const
    {
        Mat4 r;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                    sum += at(row, k) * o.at(k, column);
                r.at(row, column) = sum;
            }
        return r;
    }
};

// Left-handed, looking down +z: depth runs from -1 at the near plane to 1 at the far one.
Mat4 Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane)
{
    const float f = 1.0f / std::tan(verticalDegrees * 3.14159265f / 360.0f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    r.at(3, 2) = 1.0f;
    return r;
}

// Left-handed box: x and y within +-halfWidth and +-halfHeight, z from nearPlane to farPlane.
Mat4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane)
{
    Mat4 r;
    r.at(0, 0) = 1.0f / halfWidth;
    r.at(1, 1) = 1.0f / halfHeight;
    r.at(2, 2) = 2.0f / (farPlane - nearPlane);
    r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    r.at(3, 3) = 1.0f;
    return r;
}

Mat4 ViewMatrix(const Vector3& eye, const Quaternion& rotation)
{
    const std::array<Vector3, 3> axes{rotation * Vector3::right(), rotation * Vector3::up(),
                                      rotation * Vector3::forward()};
    Mat4 r = Mat4::Identity();
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) = axes[row].x;
        r.at(row, 1) = axes[row].y;
        r.at(row, 2) = axes[row].z;
        r.at(row, 3) = -Vector3::Dot(axes[row], eye);
    }
    return r;
}

Mat4 ModelMatrix(const DrawList::Mesh& mesh)
{
    const std::array<Vector3, 3> axes{mesh.rotation * Vector3::right() * mesh.scale.x,
                                      mesh.rotation * Vector3::up() * mesh.scale.y,
                                      mesh.rotation * Vector3::forward() * mesh.scale.z};
    Mat4 r = Mat4::Identity();
    for (int column = 0; column < 3; ++column) {
        r.at(0, column) = axes[column].x;
        r.at(1, column) = axes[column].y;
        r.at(2, column) = axes[column].z;
    }
    r.at(0, 3) = mesh.position.x;
    r.at(1, 3) = mesh.position.y;
    r.at(2, 3) = mesh.position.z;
    return r;
}

// Rotation times inverse scale: keeps normals perpendicular under uneven scaling.
std::array<float, 9> NormalMatrix(const DrawList::Mesh& mesh)
{
    auto inverse = [](float s) { return std::fabs(s) > 1e-6f ? 1.0f / s : 0.0f; };
    const std::array<Vector3, 3> axes{mesh.rotation * Vector3::right() * inverse(mesh.scale.x),
                                      mesh.rotation * Vector3::up() * inverse(mesh.scale.y),
                                      mesh.rotation * Vector3::forward() * inverse(mesh.scale.z)};
    std::array<float, 9> r{};
    for (int column = 0; column < 3; ++column) {
        r[column * 3 + 0] = axes[column].x;
        r[column * 3 + 1] = axes[column].y;
        r[column * 3 + 2] = axes[column].z;
    }
    return r;
}

GLuint CompileStage(GLenum stage, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 1024> message{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
        Debug::LogError(std::string("Renderer: shader does not compile: ") + message.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram(const char* vertexSource, const char* fragmentSource)
{
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment)
        return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Debug::LogError("Renderer: shader program does not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

struct ColorVertex {
    Vector3 position;
    Color color;
    Vector2 corner;
};

struct ShapeBuffers {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

// Streams coloured vertices (billboards, lines) through one growing buffer.
struct ColorStream {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    size_t capacity = 0; // vertices the GL buffer holds
    std::vector<ColorVertex> staging;
};

} // namespace

// The sun's shadow map covers a square round the view, reaching this far ahead.
constexpr int kShadowMapSide = 2048;
constexpr float kShadowHalfSide = 28.0f;   // metres
constexpr float kShadowReachAhead = 18.0f; // metres from the eye to the square's centre
constexpr float kShadowDepth = 120.0f;     // metres along the sunlight

struct GlRendererState {
    GLuint meshProgram = 0;
    GLuint shadowProgram = 0;
    GLuint shadowFramebuffer = 0;
    GLuint shadowMap = 0;
    GLint shadowLightViewProjection = -1;
    GLint shadowModel = -1;
    GLuint colorProgram = 0;
    GLuint lookProgram = 0;
    GLuint emptyVertexArray = 0;
    std::array<ShapeBuffers, kShapeCount> shapes;
    ColorStream billboards;
    ColorStream lines;
    GLuint sceneFramebuffer = 0;
    GLuint sceneColor = 0;
    GLuint sceneDepth = 0;
    int sceneWidth = 0;
    int sceneHeight = 0;
    std::vector<const DrawList::Mesh*> seeThrough;

    struct MeshUniforms {
        GLint viewProjection, model, normalMatrix, color, emission, lightDirection, lightColor, skyAmbient,
            groundAmbient, eye, haze, lightViewProjection, shadow, shadowed;
    } mesh{};
    GLint colorViewProjection = -1;
    struct LookUniforms {
        GLint scene, tint, saturation, vignette, vignetteColor;
    } look{};
};

GlRenderer::GlRenderer() : state_(std::make_unique<GlRendererState>()) {}

GlRenderer::~GlRenderer()
{
    GlRendererState& s = *state_;
    if (!s.meshProgram)
        return;
    for (ShapeBuffers& shape : s.shapes) {
        glDeleteVertexArrays(1, &shape.vertexArray);
        glDeleteBuffers(1, &shape.vertexBuffer);
        glDeleteBuffers(1, &shape.indexBuffer);
    }
    for (ColorStream* stream : {&s.billboards, &s.lines}) {
        glDeleteVertexArrays(1, &stream->vertexArray);
        glDeleteBuffers(1, &stream->vertexBuffer);
    }
    glDeleteVertexArrays(1, &s.emptyVertexArray);
    glDeleteFramebuffers(1, &s.sceneFramebuffer);
    glDeleteTextures(1, &s.sceneColor);
    glDeleteRenderbuffers(1, &s.sceneDepth);
    glDeleteFramebuffers(1, &s.shadowFramebuffer);
    glDeleteTextures(1, &s.shadowMap);
    glDeleteProgram(s.shadowProgram);
    glDeleteProgram(s.meshProgram);
    glDeleteProgram(s.colorProgram);
    glDeleteProgram(s.lookProgram);
}

namespace {

ShapeBuffers UploadShape(DrawShape shape)
{
    const PrimitiveGeometry geometry = PrimitiveGeometry::Build(shape);
    ShapeBuffers b;
    glGenVertexArrays(1, &b.vertexArray);
    glBindVertexArray(b.vertexArray);
    glGenBuffers(1, &b.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(PrimitiveGeometry::Vertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &b.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PrimitiveGeometry::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(Vector3)));
    b.indexCount = static_cast<GLsizei>(geometry.indices.size());
    glBindVertexArray(0);
    return b;
}

void CreateStream(ColorStream& stream, size_t reserveVertices)
{
    glGenVertexArrays(1, &stream.vertexArray);
    glBindVertexArray(stream.vertexArray);
    glGenBuffers(1, &stream.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, stream.vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(ColorVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ColorVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ColorVertex, corner)));
    glBindVertexArray(0);
    stream.staging.reserve(reserveVertices);
}

void DrawStream(ColorStream& stream, GLenum mode)
{
    if (stream.staging.empty())
        return;
    glBindVertexArray(stream.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, stream.vertexBuffer);
    const auto bytes = static_cast<GLsizeiptr>(stream.staging.size() * sizeof(ColorVertex));
    if (stream.staging.size() > stream.capacity) {
        stream.capacity = stream.staging.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.capacity * sizeof(ColorVertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, stream.staging.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(stream.staging.size()));
}

void SetColor3(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

// A depth texture read with comparison, so each lookup filters the lit fraction.
void CreateShadowMap(GlRendererState& s)
{
    glGenTextures(1, &s.shadowMap);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSide, kShadowMapSide, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowMap, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("Renderer: the shadow framebuffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace


bool GlRenderer::Initialize()
{
    GlRendererState& s = *state_;
    s.meshProgram = LinkProgram(kMeshVertex, kMeshFragment);
    s.colorProgram = LinkProgram(kColorVertex, kColorFragment);
    s.lookProgram = LinkProgram(kLookVertex, kLookFragment);
    s.shadowProgram = LinkProgram(kShadowVertex, kShadowFragment);
    if (!s.meshProgram || !s.colorProgram || !s.lookProgram || !s.shadowProgram)
        return false;

    const GLuint p = s.meshProgram;
    s.mesh = {glGetUniformLocation(p, "uViewProjection"), glGetUniformLocation(p, "uModel"),
              glGetUniformLocation(p, "uNormalMatrix"),   glGetUniformLocation(p, "uColor"),
              glGetUniformLocation(p, "uEmission"),       glGetUniformLocation(p, "uLightDirection"),
              glGetUniformLocation(p, "uLightColor"),     glGetUniformLocation(p, "uSkyAmbient"),
              glGetUniformLocation(p, "uGroundAmbient"),  glGetUniformLocation(p, "uEye"),
              glGetUniformLocation(p, "uHaze"),           glGetUniformLocation(p, "uLightViewProjection"),
              glGetUniformLocation(p, "uShadow"),         glGetUniformLocation(p, "uShadowed")};
    s.shadowLightViewProjection = glGetUniformLocation(s.shadowProgram, "uLightViewProjection");
    s.shadowModel = glGetUniformLocation(s.shadowProgram, "uModel");
    CreateShadowMap(s);
    s.colorViewProjection = glGetUniformLocation(s.colorProgram, "uViewProjection");
    const GLuint l = s.lookProgram;
    s.look = {glGetUniformLocation(l, "uScene"), glGetUniformLocation(l, "uTint"),
              glGetUniformLocation(l, "uSaturation"), glGetUniformLocation(l, "uVignette"),
              glGetUniformLocation(l, "uVignetteColor")};

    for (int shape = 0; shape < kShapeCount; ++shape)
        s.shapes[shape] = UploadShape(static_cast<DrawShape>(shape));
    CreateStream(s.billboards, 6 * 1024);
    CreateStream(s.lines, 2 * 1024);
    glGenVertexArrays(1, &s.emptyVertexArray);
    s.seeThrough.reserve(256);
    return true;
}

namespace {
void ResizeSceneTarget(GlRendererState& s, int width, int height);
Mat4 LightViewProjection(const DrawList& frame);
void DrawShadowMap(GlRendererState& s, const DrawList& frame, const Mat4& lightViewProjection);
void DrawMeshes(GlRendererState& s, const DrawList& frame, const std::vector<DrawList::Mesh>& meshes,
                const DrawList::View& view, const Mat4& viewProjection, bool shadowed);
void DrawColored(GlRendererState& s, const DrawList& frame, const Mat4& viewProjection);
void DrawLook(GlRendererState& s, const DrawList& frame, int width, int height);

// The overlay's field of view spans the narrower side of the window, so a held gun keeps its
// place in an upright window instead of leaving it sideways.
DrawList::View OnTheNarrowerSide(DrawList::View view, float aspect)
{
    if (aspect < 1.0f) {
        const float halfTangent = std::tan(view.fieldOfView * 3.14159265f / 360.0f) / aspect;
        view.fieldOfView = std::atan(halfTangent) * 360.0f / 3.14159265f;
    }
    return view;
}

Mat4 ViewProjection(const DrawList::View& view, float aspect)
{
    return Perspective(view.fieldOfView, aspect, view.nearClipPlane, view.farClipPlane) *
           ViewMatrix(view.position, view.rotation);
}
} // namespace

void GlRenderer::Render(const DrawList& frame, int width, int height)
{
    GlRendererState& s = *state_;
    if (!s.meshProgram || width <= 0 || height <= 0)
        return;
    const Mat4 lightViewProjection = LightViewProjection(frame);
    DrawShadowMap(s, frame, lightViewProjection);
    glUseProgram(s.meshProgram);
    glUniformMatrix4fv(s.mesh.lightViewProjection, 1, GL_FALSE, lightViewProjection.m.data());

    ResizeSceneTarget(s, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFramebuffer);
    glViewport(0, 0, width, height);
    const Color& sky = frame.view.background;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 viewProjection = ViewProjection(frame.view, aspect);
    DrawMeshes(s, frame, frame.meshes, frame.view, viewProjection, true);
    DrawColored(s, frame, viewProjection);
    if (frame.hasOverlay) {
        glClear(GL_DEPTH_BUFFER_BIT);
        const DrawList::View overlay = OnTheNarrowerSide(frame.overlayView, aspect);
        DrawMeshes(s, frame, frame.overlayMeshes, overlay, ViewProjection(overlay, aspect), false);
    }
    DrawLook(s, frame, width, height);
}

namespace {

void ResizeSceneTarget(GlRendererState& s, int width, int height)
{
    if (s.sceneFramebuffer && s.sceneWidth == width && s.sceneHeight == height)
        return;
    if (!s.sceneFramebuffer) {
        glGenFramebuffers(1, &s.sceneFramebuffer);
        glGenTextures(1, &s.sceneColor);
        glGenRenderbuffers(1, &s.sceneDepth);
    }
    glBindTexture(GL_TEXTURE_2D, s.sceneColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, s.sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.sceneColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("Renderer: the scene framebuffer is incomplete");
    s.sceneWidth = width;
    s.sceneHeight = height;
}

void DrawMesh(GlRendererState& s, const DrawList::Mesh& mesh)
{
    const Mat4 model = ModelMatrix(mesh);
    const std::array<float, 9> normal = NormalMatrix(mesh);
    glUniformMatrix4fv(s.mesh.model, 1, GL_FALSE, model.m.data());
    glUniformMatrix3fv(s.mesh.normalMatrix, 1, GL_FALSE, normal.data());
    glUniform4f(s.mesh.color, mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a);
    SetColor3(s.mesh.emission, mesh.emission);
    const ShapeBuffers& shape = s.shapes[static_cast<int>(mesh.shape)];
    glBindVertexArray(shape.vertexArray);
    glDrawElements(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

void AddBillboards(ColorStream& stream, const DrawList& frame)
{
    const Vector3 right = frame.view.rotation * Vector3::right();
    const Vector3 up = frame.view.rotation * Vector3::up();
    stream.staging.clear();
    for (const DrawList::Billboard& b : frame.billboards) {
        const Vector3 r = right * (b.size * 0.5f);
        const Vector3 u = up * (b.size * 0.5f);
        const ColorVertex corners[4] = {{b.position - r - u, b.color, {-1.0f, -1.0f}},
                                        {b.position + r - u, b.color, {1.0f, -1.0f}},
                                        {b.position + r + u, b.color, {1.0f, 1.0f}},
                                        {b.position - r + u, b.color, {-1.0f, 1.0f}}};
        for (int i : {0, 1, 2, 0, 2, 3})
            stream.staging.push_back(corners[i]);
    }
}

void AddLines(ColorStream& stream, const DrawList& frame)
{
    stream.staging.clear();
    for (const DrawList::Line& line : frame.lines) {
        stream.staging.push_back({line.from, line.color, {}});
        stream.staging.push_back({line.to, line.color, {}});
    }
}

// The sun looks down its direction at a square of the ground round the view, a little ahead.
Mat4 LightViewProjection(const DrawList& frame)
{
    const Vector3 light = frame.lightDirection.normalized();
    Vector3 ahead = frame.view.rotation * Vector3::forward();
    ahead.y = 0.0f;
    if (ahead.sqrMagnitude() > 1e-6f)
        ahead = ahead.normalized();
    const Vector3 centre = frame.view.position + ahead * kShadowReachAhead;
    const Vector3 eye = centre - light * (kShadowDepth * 0.5f);
    return Orthographic(kShadowHalfSide, kShadowHalfSide, 0.0f, kShadowDepth) *
           ViewMatrix(eye, Quaternion::LookRotation(light));
}

void DrawShape(const GlRendererState& s, DrawShape shape)
{
    const ShapeBuffers& buffers = s.shapes[static_cast<int>(shape)];
    glBindVertexArray(buffers.vertexArray);
    glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

void DrawShadowMap(GlRendererState& s, const DrawList& frame, const Mat4& lightViewProjection)
{
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glViewport(0, 0, kShadowMapSide, kShadowMapSide);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(s.shadowProgram);
    glUniformMatrix4fv(s.shadowLightViewProjection, 1, GL_FALSE, lightViewProjection.m.data());
    for (const DrawList::Mesh& mesh : frame.meshes) {
        if (mesh.color.a < 0.999f)
            continue; // glass and see-through props let the sun through
        glUniformMatrix4fv(s.shadowModel, 1, GL_FALSE, ModelMatrix(mesh).m.data());
        DrawShape(s, mesh.shape);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void DrawMeshes(GlRendererState& s, const DrawList& frame, const std::vector<DrawList::Mesh>& meshes,
                const DrawList::View& view, const Mat4& viewProjection, bool shadowed)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(s.meshProgram);
    glUniformMatrix4fv(s.mesh.viewProjection, 1, GL_FALSE, viewProjection.m.data());
    const Vector3 light = frame.lightDirection.normalized();
    glUniform3f(s.mesh.lightDirection, light.x, light.y, light.z);
    SetColor3(s.mesh.lightColor, frame.lightColor);
    SetColor3(s.mesh.skyAmbient, frame.ambientColor);
    SetColor3(s.mesh.groundAmbient, frame.groundAmbientColor);
    glUniform3f(s.mesh.eye, view.position.x, view.position.y, view.position.z);
    SetColor3(s.mesh.haze, frame.view.background);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    glUniform1i(s.mesh.shadow, 1);
    glUniform1f(s.mesh.shadowed, shadowed ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);

    s.seeThrough.clear();
    for (const DrawList::Mesh& mesh : meshes) {
        if (mesh.color.a < 0.999f)
            s.seeThrough.push_back(&mesh);
        else
            DrawMesh(s, mesh);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawList::Mesh* mesh : s.seeThrough)
        DrawMesh(s, *mesh);
    glDepthMask(GL_TRUE);
}

void DrawColored(GlRendererState& s, const DrawList& frame, const Mat4& viewProjection)
{
    glUseProgram(s.colorProgram);
    glUniformMatrix4fv(s.colorViewProjection, 1, GL_FALSE, viewProjection.m.data());
    glDepthMask(GL_FALSE);
    AddLines(s.lines, frame);
    DrawStream(s.lines, GL_LINES);
    // Particles cover by their own alpha, so a spark never washes what is behind it to white.
    AddBillboards(s.billboards, frame);
    DrawStream(s.billboards, GL_TRIANGLES);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void DrawLook(GlRendererState& s, const DrawList& frame, int width, int height)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(s.lookProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.sceneColor);
    glUniform1i(s.look.scene, 0);
    SetColor3(s.look.tint, frame.look.tint);
    glUniform1f(s.look.saturation, frame.look.saturation);
    glUniform1f(s.look.vignette, frame.look.vignette);
    SetColor3(s.look.vignetteColor, frame.look.vignetteColor);
    glBindVertexArray(s.emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace
} // namespace engine

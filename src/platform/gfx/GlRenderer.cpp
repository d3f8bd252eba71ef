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
out vec3 vNormal;
out vec3 vWorld;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Sun, sky and bounced light, a faint metre grid on level surfaces so distances read, and
// haze far away.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uHaze;
out vec4 oColor;
void main()
{
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing && uColor.a < 1.0) n = -n;
    vec3 toSun = -uLightDirection;
    float sun = max(dot(n, toSun), 0.0);
    // Light bounced back from the side away from the sun, so shaded walls still read.
    vec3 toFill = normalize(vec3(-toSun.x, 0.4, -toSun.z));
    float fill = 0.45 * max(dot(n, toFill), 0.0);
    float sky = 0.6 + 0.4 * n.y + fill;
    vec2 cell = abs(fract(vWorld.xz) - 0.5);
    float grid = abs(n.y) > 0.9 ? 1.0 - 0.08 * step(0.47, max(cell.x, cell.y)) : 1.0;
    vec3 lit = uColor.rgb * grid * (uAmbient * sky + uLightColor * sun) + uEmission;
    float haze = clamp((distance(vWorld, uEye) - 30.0) / 250.0, 0.0, 0.7);
    oColor = vec4(mix(lit, uHaze, haze), uColor.a);
}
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

struct GlRendererState {
    GLuint meshProgram = 0;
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
        GLint viewProjection, model, normalMatrix, color, emission, lightDirection, lightColor, ambient, eye, haze;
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

} // namespace

bool GlRenderer::Initialize()
{
    GlRendererState& s = *state_;
    s.meshProgram = LinkProgram(kMeshVertex, kMeshFragment);
    s.colorProgram = LinkProgram(kColorVertex, kColorFragment);
    s.lookProgram = LinkProgram(kLookVertex, kLookFragment);
    if (!s.meshProgram || !s.colorProgram || !s.lookProgram)
        return false;

    const GLuint p = s.meshProgram;
    s.mesh = {glGetUniformLocation(p, "uViewProjection"), glGetUniformLocation(p, "uModel"),
              glGetUniformLocation(p, "uNormalMatrix"),   glGetUniformLocation(p, "uColor"),
              glGetUniformLocation(p, "uEmission"),       glGetUniformLocation(p, "uLightDirection"),
              glGetUniformLocation(p, "uLightColor"),     glGetUniformLocation(p, "uAmbient"),
              glGetUniformLocation(p, "uEye"),            glGetUniformLocation(p, "uHaze")};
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
void DrawMeshes(GlRendererState& s, const DrawList& frame, const Mat4& viewProjection);
void DrawColored(GlRendererState& s, const DrawList& frame, const Mat4& viewProjection);
void DrawLook(GlRendererState& s, const DrawList& frame, int width, int height);
} // namespace

void GlRenderer::Render(const DrawList& frame, int width, int height)
{
    GlRendererState& s = *state_;
    if (!s.meshProgram || width <= 0 || height <= 0)
        return;
    ResizeSceneTarget(s, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFramebuffer);
    glViewport(0, 0, width, height);
    const Color& sky = frame.view.background;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 viewProjection =
        Perspective(frame.view.fieldOfView, aspect, frame.view.nearClipPlane, frame.view.farClipPlane) *
        ViewMatrix(frame.view.position, frame.view.rotation);
    DrawMeshes(s, frame, viewProjection);
    DrawColored(s, frame, viewProjection);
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

void DrawMeshes(GlRendererState& s, const DrawList& frame, const Mat4& viewProjection)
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
    SetColor3(s.mesh.ambient, frame.ambientColor);
    glUniform3f(s.mesh.eye, frame.view.position.x, frame.view.position.y, frame.view.position.z);
    SetColor3(s.mesh.haze, frame.view.background);

    s.seeThrough.clear();
    for (const DrawList::Mesh& mesh : frame.meshes) {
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

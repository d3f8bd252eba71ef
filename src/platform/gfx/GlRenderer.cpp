/*
 * Draws a whole frame from a DrawList: the sun's shadow map, lit meshes, lines and billboards, the
 * overlay's meshes and, if the look asks for it, a full-screen colour pass. Initialize builds the
 * shaders and fixed shapes once and has to succeed before Render. Render gathers the meshes into
 * runs for three passes, uploads all instances together, then issues one instanced draw per run.
 * The passes rely on their order, because each starts from GL state the one before it left.
 * GlRendererState holds the GL objects until the destructor deletes them, with the context still
 * current.
 */
#include "platform/gfx/GlRenderer.h"

#include "platform/core/Log.h"
#include "platform/gfx/DrawList.h"
#include "platform/gfx/MeshBatches.h"
#include "platform/gfx/PrimitiveGeometry.h"
#include "platform/gfx/RenderMath.h"
#include "platform/math/Vector2.h"

// Has to stand before the GL headers: glext.h declares the functions for shaders, buffers and
// framebuffers only when this is defined.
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

// Initialize builds DrawShape values 0 to 3 and DrawRuns indexes the arrays by the same value, so
// another shape needs this count raised as well.
constexpr int kShapeCount = 4;

// Attribute locations: the shape's vertices, then the instance's (see MeshInstance).
constexpr GLuint kPositionAttribute = 0;
// These numbers have to match the layout locations written in the shader sources below; nothing
// checks the two against each other.
constexpr GLuint kNormalAttribute = 1;
// A vec4 or vec3 fills one location, so the model rows take 2 to 4 and the normal rows 5 to 7.
// EnableInstanceAttributes counts on 2 to 9 having no gap.
constexpr GLuint kModelRowsAttribute = 2;  // three vec4
constexpr GLuint kNormalRowsAttribute = 5; // three vec3
constexpr GLuint kColorAttribute = 8;
constexpr GLuint kEmissionAttribute = 9;

// The instance brings its matrix as three rows, and a dot product with each row gives one world
// coordinate; the fourth row would be 0, 0, 0, 1 and is left out. Normals have rows of their own,
// since under uneven scaling the model matrix would tilt them off the surface. Colour and emission
// are flat because they are the same over the whole instance.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec3 aNormal0;
layout(location = 6) in vec3 aNormal1;
layout(location = 7) in vec3 aNormal2;
layout(location = 8) in vec4 aColor;
layout(location = 9) in vec3 aEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vColor;
flat out vec3 vEmission;
void main()
{
    vec4 local = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(aModel0, local), dot(aModel1, local), dot(aModel2, local), 1.0);
    vWorld = world.xyz;
    vNormal = vec3(dot(aNormal0, aNormal), dot(aNormal1, aNormal), dot(aNormal2, aNormal));
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

// Sun (kept off what the shadow map sees in front of it), sky light from above and ground
// light from below, a faint metre grid on level surfaces so distances read, and fog far away.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uHaze;
uniform sampler2DShadow uShadow;
uniform float uShadowed;
uniform mat4 uLightViewProjection;
out vec4 oColor;

float SunVisible(float facing)
{
    // The sun's view is orthographic: no division by w.
    vec3 p = (uLightViewProjection * vec4(vWorld, 1.0)).xyz * 0.5 + 0.5;
    if (uShadowed < 0.5 || p.z > 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0))))
        return 1.0;
    float bias = mix(0.004, 0.0008, facing);
    // Four filtered lookups half a texel round the point, each comparing and blending four
    // texels: together a soft edge over a 3 x 3 texel neighbourhood.
    vec2 halfTexel = 0.5 / vec2(textureSize(uShadow, 0));
    float seen = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            seen += texture(uShadow, vec3(p.xy + vec2(x, y) * halfTexel, p.z - bias));
    return seen / 4.0;
}

void main()
{
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing && vColor.a < 1.0) n = -n;
    vec3 toSun = -uLightDirection;
    float facing = max(dot(n, toSun), 0.0);
    float sun = facing > 0.0 ? facing * SunVisible(facing) : 0.0;
    // Light bounced back from the side away from the sun, so shaded walls still read.
    vec3 toFill = normalize(vec3(-toSun.x, 0.4, -toSun.z));
    float fill = 0.35 * max(dot(n, toFill), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * (1.0 + fill);
    vec2 cell = abs(fract(vWorld.xz) - 0.5);
    float grid = abs(n.y) > 0.9 ? 1.0 - 0.08 * step(0.47, max(cell.x, cell.y)) : 1.0;
    vec3 lit = vColor.rgb * grid * (ambient + uLightColor * sun) + vEmission;
    float fog = clamp((distance(vWorld, uEye) - 20.0) / 180.0, 0.0, 0.7);
    oColor = vec4(mix(lit, uHaze, fog), vColor.a);
}
)";

// Depth only, seen from the sun.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
uniform mat4 uLightViewProjection;
void main()
{
    vec4 local = vec4(aPosition, 1.0);
    gl_Position = uLightViewProjection * vec4(dot(aModel0, local), dot(aModel1, local), dot(aModel2, local), 1.0);
}
)";

// The shadow framebuffer has no colour attachment, and depth is written without any help from the
// fragment stage.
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

// Alpha is full up to 0.55 of the radius and fades to nothing at 1. At 0.775, halfway between,
// smoothstep gives 0.5 and so half the alpha; a quad's corner lies at about 1.41 and is discarded.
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

// Saturation 0 gives grey, 1 leaves the colour alone, and more than 1 can push a channel below
// zero, which max cuts off before the tint. The vignette is measured in window fractions: the
// centre gets none, the middle of a side 0.5 * 1.3 = 0.65 and so about 0.7 of it, and a corner
// 0.92, past 0.85, all of it.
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
    // The scene has the window's size: each pixel reads its own texel, with no filtering to pay.
    vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = max(mix(vec3(grey), c, uSaturation), 0.0) * uTint;
    float edge = smoothstep(0.3, 0.85, length(vUv - 0.5) * 1.3);
    oColor = vec4(mix(c, uVignetteColor, uVignette * edge), 1.0);
}
)";

// Returns 0 on failure, which is never a valid shader name, so callers can test the result
// directly. The message array starts zeroed and a longer log is cut to fit it.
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

// Both stages are compiled before either is tested, so errors in both reach the log in one run.
// Returns 0 when a stage or the link fails.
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
    // An attached shader is only marked for deletion here; GL frees it together with the program.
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

// Copied to the GPU byte for byte. CreateStream describes this layout with float counts and
// offsets, so a changed member has to be changed there and in the colour shader too.
struct ColorVertex {
    Vector3 position;
    Color color;
    Vector2 corner;
};

// One fixed mesh on the GPU. The vertex array remembers the index buffer and the attribute layout,
// so binding it is nearly all a draw needs; only the instance pointers move from run to run.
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
    // Emptied and refilled each frame; clearing keeps the memory, so frames of similar size
    // allocate nothing.
    std::vector<ColorVertex> staging;
};

} // namespace

// The sun's shadow map covers a square round the view, reaching this far ahead.
constexpr int kShadowMapSide = 2048;
// The square is 56 m wide, so 2048 texels give about 36.6 a metre, or 2.7 cm each. A wider square
// covers more ground with coarser shadows.
constexpr float kShadowHalfSide = 28.0f;   // metres
// Keep this below the half side: the eye is then at most 18 m off the centre of a square reaching
// 28 m, which leaves at least 10 m covered on every side of it.
constexpr float kShadowReachAhead = 18.0f; // metres from the eye to the square's centre
// The bias in SunVisible is a fraction of this depth: 0.0008 * 120 is about 0.1 m on surfaces
// facing the sun, and 0.004 * 120 about 0.5 m on grazing ones. Changing the depth changes both.
constexpr float kShadowDepth = 120.0f;     // metres along the sunlight

// GL names stay 0 until they are created. While meshProgram is 0, Render and the destructor return
// without touching GL.
struct GlRendererState {
    GLuint meshProgram = 0;
    GLuint shadowProgram = 0;
    GLuint shadowFramebuffer = 0;
    GLuint shadowMap = 0;
    GLint shadowLightViewProjection = -1;
    GLuint colorProgram = 0;
    GLuint lookProgram = 0;
    // The core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes, as in the look pass.
    GLuint emptyVertexArray = 0;
    std::array<ShapeBuffers, kShapeCount> shapes;
    // The same shapes with fewer segments, used for the runs marked coarse.
    std::array<ShapeBuffers, kShapeCount> coarseShapes;
    ColorStream billboards;
    ColorStream lines;
    // The scene target is made when a frame first needs the look pass; with plain looks only,
    // these names stay 0.
    GLuint sceneFramebuffer = 0;
    GLuint sceneColor = 0;
    GLuint sceneDepth = 0;
    int sceneWidth = 0;
    int sceneHeight = 0;
    // Every pass's mesh instances, uploaded once a frame into one buffer that only grows.
    MeshBatches batches;
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0; // instances the GL buffer holds

    // Initialize fills this struct and LookUniforms by position, so the order of the members has
    // to match the order of the lookups there.
    struct MeshUniforms {
        GLint viewProjection, lightDirection, lightColor, skyAmbient, groundAmbient, eye, haze,
            lightViewProjection, shadow, shadowed;
    } mesh{};
    GLint colorViewProjection = -1;
    struct LookUniforms {
        GLint scene, tint, saturation, vignette, vignetteColor;
    } look{};
};

// GL objects wait for Initialize, so the renderer can be constructed before there is a context.
GlRenderer::GlRenderer() : state_(std::make_unique<GlRendererState>()) {}

namespace {
void DeleteShape(ShapeBuffers& shape)
{
    glDeleteVertexArrays(1, &shape.vertexArray);
    glDeleteBuffers(1, &shape.vertexBuffer);
    glDeleteBuffers(1, &shape.indexBuffer);
}
} // namespace

// Has to run while the OpenGL context is current, so before the window that owns it goes. GL
// ignores the name 0 in these calls, which covers a scene target that was never made.
GlRenderer::~GlRenderer()
{
    GlRendererState& s = *state_;
    if (!s.meshProgram)
        return;
    for (ShapeBuffers& shape : s.shapes)
        DeleteShape(shape);
    for (ShapeBuffers& shape : s.coarseShapes)
        DeleteShape(shape);
    for (ColorStream* stream : {&s.billboards, &s.lines}) {
        glDeleteVertexArrays(1, &stream->vertexArray);
        glDeleteBuffers(1, &stream->vertexBuffer);
    }
    glDeleteBuffers(1, &s.instanceBuffer);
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

// Where a run's instances start in the instance buffer, which must be bound.
void PointInstancesAt(size_t first)
{
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // OpenGL 3.3 has no instanced draw that starts at a given instance, so the start is built into
    // the attribute pointers instead. Row 1 of the model matrix lies 16 bytes after row 0, and row
    // 2 of the normal matrix 24 bytes after its row 0. The pointers are stored in the bound vertex
    // array, which has to be the one about to be drawn.
    const size_t base = first * sizeof(MeshInstance);
    auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint row = 0; row < 3; ++row) {
        glVertexAttribPointer(kModelRowsAttribute + row, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, model) + row * 4 * sizeof(float)));
        glVertexAttribPointer(kNormalRowsAttribute + row, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, normal) + row * 3 * sizeof(float)));
    }
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(kEmissionAttribute, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, emission)));
}

// Call with the shape's vertex array bound. The shape's own attributes keep their vertex buffer,
// because each pointer remembers the buffer that was bound when it was set.
void EnableInstanceAttributes(GLuint instanceBuffer)
{
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint location = kModelRowsAttribute; location <= kEmissionAttribute; ++location) {
        glEnableVertexAttribArray(location);
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    PointInstancesAt(0);
}

// Builds the geometry on the CPU, copies it into static buffers and records the layout in a new
// vertex array. The instance buffer has to exist by now, since its pointers are recorded here as
// well.
ShapeBuffers UploadShape(DrawShape shape, int segments, GLuint instanceBuffer)
{
    const PrimitiveGeometry geometry = PrimitiveGeometry::Build(shape, segments);
    ShapeBuffers b;
    glGenVertexArrays(1, &b.vertexArray);
    glBindVertexArray(b.vertexArray);
    glGenBuffers(1, &b.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(PrimitiveGeometry::Vertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &b.indexBuffer);
    // The index buffer binding belongs to the bound vertex array, so it has to be made while this
    // shape's array is bound and stay in place until that array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    // Indices are 16 bits wide, matching GL_UNSIGNED_SHORT in DrawRuns; a shape can address at
    // most 65536 vertices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PrimitiveGeometry::Vertex));
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kNormalAttribute);
    // The normal is read from directly after the position, so PrimitiveGeometry::Vertex has to
    // keep those two first and in that order.
    glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(Vector3)));
    EnableInstanceAttributes(instanceBuffer);
    b.indexCount = static_cast<GLsizei>(geometry.indices.size());
    glBindVertexArray(0);
    return b;
}

// Sets up the layout but gives the GL buffer no storage: capacity is still 0, so the first Upload
// allocates it. The pointers stay valid then, as they refer to the buffer's name and not to its
// memory.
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

// Copies 'staging' to the start of 'buffer', growing the buffer only when it is short (to the
// staging's capacity, so steady play never grows it again).
template <class T>
void Upload(GLuint buffer, size_t& capacity, const std::vector<T>& staging)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // For example, with 6144 vertices reserved and 600 staged, the first call allocates room for
    // 6144; a later frame with 6000 fits, and one with 7000 allocates again.
    if (staging.size() > capacity) {
        capacity = staging.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(T)), nullptr, GL_STREAM_DRAW);
    }
    // Only the front of the buffer is rewritten. Older data may remain behind it, so draws have to
    // take their counts from this frame's data.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staging.size() * sizeof(T)), staging.data());
}

// Replaces the buffer's content and draws all of it, with the program and the blend and depth
// state the caller has set.
void DrawStream(ColorStream& stream, GLenum mode)
{
    if (stream.staging.empty())
        return;
    glBindVertexArray(stream.vertexArray);
    Upload(stream.vertexBuffer, stream.capacity, stream.staging);
    glDrawArrays(mode, 0, static_cast<GLsizei>(stream.staging.size()));
}

// The alpha is dropped; the uniforms set this way are vec3 in the shaders.
void SetColor3(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

// A depth texture read with comparison, so each lookup filters the lit fraction.
void CreateShadowMap(GlRendererState& s)
{
    glGenTextures(1, &s.shadowMap);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSide, kShadowMapSide, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // With comparison on, linear filtering blends the results of four depth tests rather than four
    // depths. That is what gives SunVisible fractions between lit and shaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowMap, 0);
    // There is no colour image, so drawing and reading colour are both switched off; otherwise the
    // framebuffer may count as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("Renderer: the shadow framebuffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Room for the shadow, scene and overlay passes of a busy frame.
constexpr size_t kReservedInstances = 4096;
constexpr size_t kReservedRuns = 256;
constexpr size_t kReservedMeshes = 2048; // in one list

// Storage is allocated at once and capacity set to match, so Upload leaves it alone until a frame
// has more than 4096 instances over all its passes.
void CreateInstanceBuffer(GlRendererState& s)
{
    s.batches.Reserve(kReservedInstances, kReservedRuns, kReservedMeshes);
    glGenBuffers(1, &s.instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    s.instanceCapacity = kReservedInstances;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instanceCapacity * sizeof(MeshInstance)), nullptr,
                 GL_STREAM_DRAW);
}

} // namespace

// Needs a current OpenGL 3.3 context. Returns false if any program failed to build; an incomplete
// shadow framebuffer is only logged.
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
    s.mesh = {glGetUniformLocation(p, "uViewProjection"), glGetUniformLocation(p, "uLightDirection"),
              glGetUniformLocation(p, "uLightColor"),     glGetUniformLocation(p, "uSkyAmbient"),
              glGetUniformLocation(p, "uGroundAmbient"),  glGetUniformLocation(p, "uEye"),
              glGetUniformLocation(p, "uHaze"),           glGetUniformLocation(p, "uLightViewProjection"),
              glGetUniformLocation(p, "uShadow"),         glGetUniformLocation(p, "uShadowed")};
    s.shadowLightViewProjection = glGetUniformLocation(s.shadowProgram, "uLightViewProjection");
    CreateShadowMap(s);
    s.colorViewProjection = glGetUniformLocation(s.colorProgram, "uViewProjection");
    const GLuint l = s.lookProgram;
    s.look = {glGetUniformLocation(l, "uScene"), glGetUniformLocation(l, "uTint"),
              glGetUniformLocation(l, "uSaturation"), glGetUniformLocation(l, "uVignette"),
              glGetUniformLocation(l, "uVignetteColor")};

    // Comes before the shapes because each UploadShape records pointers into this buffer.
    CreateInstanceBuffer(s);
    for (int shape = 0; shape < kShapeCount; ++shape) {
        s.shapes[shape] = UploadShape(static_cast<DrawShape>(shape), PrimitiveGeometry::kFineSegments, s.instanceBuffer);
        s.coarseShapes[shape] =
            UploadShape(static_cast<DrawShape>(shape), PrimitiveGeometry::kCoarseSegments, s.instanceBuffer);
    }
    // Room for 1024 billboards of six vertices each and, below, 1024 lines of two.
    CreateStream(s.billboards, 6 * 1024);
    CreateStream(s.lines, 2 * 1024);
    glGenVertexArrays(1, &s.emptyVertexArray);
    return true;
}

namespace {
void ResizeSceneTarget(GlRendererState& s, int width, int height);
Vector3 SunEye(const DrawList& frame);
Mat4 LightViewProjection(const DrawList& frame);
void DrawShadowMap(const GlRendererState& s, const MeshBatches::Pass& casters, const Mat4& lightViewProjection);
void DrawMeshes(const GlRendererState& s, const DrawList& frame, const MeshBatches::Pass& pass,
                const DrawList::View& view, const Mat4& viewProjection, bool shadowed);
void DrawColored(GlRendererState& s, const DrawList& frame, const Mat4& viewProjection);
void DrawLook(GlRendererState& s, const DrawList& frame, int width, int height);
void LeaveStateForTheOverlay();

// The overlay's field of view spans the narrower side of the window, so a held gun keeps its
// place in an upright window instead of leaving it sideways.
DrawList::View OnTheNarrowerSide(DrawList::View view, float aspect)
{
    if (aspect < 1.0f) {
        // The field of view is a vertical angle in degrees, and pi / 360 turns it into half the
        // angle in radians. At 60 degrees and aspect 0.5, tan 30 = 0.577 becomes 1.155 and the
        // vertical angle about 98 degrees, which leaves 60 degrees across the width.
        const float halfTangent = std::tan(view.fieldOfView * 3.14159265f / 360.0f) / aspect;
        view.fieldOfView = std::atan(halfTangent) * 360.0f / 3.14159265f;
    }
    return view;
}

PixelScale ViewScale(const DrawList::View& view, int height)
{
    // Gives the pixels one metre covers at a distance of one metre. With a height of 1080 and 60
    // degrees, that is 540 / 0.577, about 935.
    const float halfTangent = std::tan(view.fieldOfView * 3.14159265f / 360.0f);
    return {view.position, 0.5f * static_cast<float>(height) / halfTangent, true};
}

// The shadow filter spreads every edge over three texels, so a silhouette a texel off never shows.
PixelScale ShadowMapScale(const Vector3& sun)
{
    return {sun, kShadowMapSide / (2.0f * kShadowHalfSide), false, 30.0f};
}

// Without a tint, a change of saturation or a vignette the look pass would copy the scene as it is.
bool PlainLook(const DrawList::Look& look)
{
    // The comparisons are exact on purpose: a saturation of 0.999 already takes the look pass. The
    // vignette's colour needs no test, because at strength 0 it has no effect.
    return look.tint.r == 1.0f && look.tint.g == 1.0f && look.tint.b == 1.0f && look.saturation == 1.0f &&
           look.vignette == 0.0f;
}

// The view matrix takes world points into the camera's space, then the projection takes them to
// clip space.
Mat4 ViewProjection(const DrawList::View& view, float aspect)
{
    return Perspective(view.fieldOfView, aspect, view.nearClipPlane, view.farClipPlane) *
           ViewMatrix(view.position, view.rotation);
}
} // namespace

// Collects and uploads everything first, then draws shadow map, scene, lines and billboards,
// overlay meshes and look, in that order. A window with no area returns early, which also keeps
// the aspect from dividing by zero.
void GlRenderer::Render(const DrawList& frame, int width, int height)
{
    GlRendererState& s = *state_;
    if (!s.meshProgram || width <= 0 || height <= 0)
        return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 lightViewProjection = LightViewProjection(frame);
    const Mat4 viewProjection = ViewProjection(frame.view, aspect);
    const DrawList::View overlay = OnTheNarrowerSide(frame.overlayView, aspect);
    const Mat4 overlayViewProjection = ViewProjection(overlay, aspect);
    // The sun's casters are what its box holds, in view or not; each pass draws only what it can see.
    s.batches.Clear();
    const MeshBatches::Pass casters =
        s.batches.Add(frame.meshes, ClipVolume(lightViewProjection), ShadowMapScale(SunEye(frame)), false);
    // A pass is a range of runs in the shared batches, so it holds only until the next Clear.
    const MeshBatches::Pass scene =
        s.batches.Add(frame.meshes, ClipVolume(viewProjection), ViewScale(frame.view, height), true);
    const MeshBatches::Pass held =
        frame.hasOverlay ? s.batches.Add(frame.overlayMeshes, ClipVolume(overlayViewProjection),
                                         ViewScale(overlay, height), true)
                         : MeshBatches::Pass{};
    // Has to follow the last Add and precede the first draw, since all three passes read their
    // instances from this one buffer.
    Upload(s.instanceBuffer, s.instanceCapacity, s.batches.instances());

    DrawShadowMap(s, casters, lightViewProjection);
    glUseProgram(s.meshProgram);
    // glUniform calls act on the program in use. The value stays with the program, so both
    // DrawMeshes calls below share it.
    glUniformMatrix4fv(s.mesh.lightViewProjection, 1, GL_FALSE, lightViewProjection.m.data());
    // A plain look draws the scene straight into the window; any other goes through the look pass.
    const bool plainLook = PlainLook(frame.look);
    if (!plainLook)
        ResizeSceneTarget(s, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, plainLook ? 0 : s.sceneFramebuffer);
    // The shadow pass left the viewport at the size of its map.
    glViewport(0, 0, width, height);
    const Color& sky = frame.view.background;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    // Clearing depth obeys the depth mask, which is why every pass that turns depth writing off
    // turns it on again.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawMeshes(s, frame, scene, frame.view, viewProjection, true);
    DrawColored(s, frame, viewProjection);
    if (frame.hasOverlay) {
        // Forgetting the scene's depth puts the overlay's meshes in front of everything, so a held
        // object does not sink into a nearby wall. They still hide each other correctly.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawMeshes(s, frame, held, overlay, overlayViewProjection, false);
    }
    // Runs after the overlay's meshes, so tint, saturation and vignette cover them too.
    if (!plainLook)
        DrawLook(s, frame, width, height);
    LeaveStateForTheOverlay();
}

namespace {

// Does nothing while the size stays the same. On a change it gives the existing names new storage,
// and it leaves the scene framebuffer bound. The size has to equal the window's, because the look
// shader fetches texels by window pixel.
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
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Scene depth is tested but never sampled, so a renderbuffer is enough.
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

// Whether the faces turned away from the view are drawn. A closed opaque shape's are always
// hidden behind its near side; a quad has only the one side, drawn from both.
enum class FarSides { Drawn, CulledOnClosedShapes };

// One instanced draw per run, runs [from, to) of the frame's batches.
void DrawRuns(const GlRendererState& s, size_t from, size_t to, FarSides farSides)
{
    for (size_t i = from; i < to; ++i) {
        const MeshBatches::Run& run = s.batches.runs()[i];
        if (farSides == FarSides::CulledOnClosedShapes && run.shape != DrawShape::Quad)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        // Mirroring an instance, say by a scale of -1 on one axis, turns its counter-clockwise
        // triangles clockwise. Without the switch, culling would drop the near side, and
        // gl_FrontFacing in the mesh shader would be the wrong way round.
        glFrontFace(run.mirrored ? GL_CW : GL_CCW);
        const ShapeBuffers& shape = (run.coarse ? s.coarseShapes : s.shapes)[static_cast<int>(run.shape)];
        glBindVertexArray(shape.vertexArray);
        // glVertexAttribPointer takes whichever buffer is bound at that moment, and DrawStream
        // leaves its own bound.
        glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
        PointInstancesAt(run.first);
        glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(run.count));
    }
}

// Builds each quad from the camera's right and up axes, so it faces the view. The size is the full
// width: a size of 2 gives half axes of length 1. Six vertices in two triangles share the diagonal
// from corner 0 to corner 2.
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

// Two vertices a line, with an empty corner so that the colour shader keeps it solid.
void AddLines(ColorStream& stream, const DrawList& frame)
{
    stream.staging.clear();
    for (const DrawList::Line& line : frame.lines) {
        stream.staging.push_back({line.from, line.color, {}});
        stream.staging.push_back({line.to, line.color, {}});
    }
}

// The sun looks down its direction at a square of the ground round the view, a little ahead,
// from half its depth back along the light.
Vector3 SunEye(const DrawList& frame)
{
    // Dropping the height keeps the square's distance ahead the same when the view tilts up or
    // down. Looking straight up or down leaves almost no horizontal part; it is then not
    // normalised, and the square stays centred on the eye.
    Vector3 ahead = frame.view.rotation * Vector3::forward();
    ahead.y = 0.0f;
    if (ahead.sqrMagnitude() > 1e-6f)
        ahead = ahead.normalized();
    const Vector3 centre = frame.view.position + ahead * kShadowReachAhead;
    // Half of 120 m back, so the box reaches 60 m towards the sun from the centre and 60 m beyond
    // it. With light falling straight down, this point is 60 m above the centre.
    return centre - frame.lightDirection.normalized() * (kShadowDepth * 0.5f);
}

Mat4 LightViewProjection(const DrawList& frame)
{
    // The box is 56 m by 56 m and 120 m deep, starting at the sun's eye. Render culls the casters
    // with this same matrix, so what is gathered matches what the map can hold.
    return Orthographic(kShadowHalfSide, kShadowHalfSide, 0.0f, kShadowDepth) *
           ViewMatrix(SunEye(frame), Quaternion::LookRotation(frame.lightDirection.normalized()));
}

// Glass and see-through props let the sun through: 'casters' holds the opaque meshes only.
void DrawShadowMap(const GlRendererState& s, const MeshBatches::Pass& casters, const Mat4& lightViewProjection)
{
    // Sets the state it needs itself, since the previous frame ended with the depth test off and
    // ImGui may have drawn since.
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glViewport(0, 0, kShadowMapSide, kShadowMapSide);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Needed before the clear, which would otherwise leave the old depths in place.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the sun, more on steep slopes, so that a lit surface does
    // not shade itself in stripes. It adds to the bias in SunVisible.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(s.shadowProgram);
    glUniformMatrix4fv(s.shadowLightViewProjection, 1, GL_FALSE, lightViewProjection.m.data());
    DrawRuns(s, casters.firstRun, casters.firstSeeThrough, FarSides::CulledOnClosedShapes);
    glDisable(GL_CULL_FACE);
    // Left on, the offset would shift the depths of the scene's meshes as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Used for the scene and again for the overlay's meshes, so it resets blending and culling at the
// start. It ends with blending on and depth writing restored.
void DrawMeshes(const GlRendererState& s, const DrawList& frame, const MeshBatches::Pass& pass,
                const DrawList::View& view, const Mat4& viewProjection, bool shadowed)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(s.meshProgram);
    glUniformMatrix4fv(s.mesh.viewProjection, 1, GL_FALSE, viewProjection.m.data());
    // The shader takes dot products with this direction as cosines, so its length has to be 1.
    const Vector3 light = frame.lightDirection.normalized();
    glUniform3f(s.mesh.lightDirection, light.x, light.y, light.z);
    SetColor3(s.mesh.lightColor, frame.lightColor);
    SetColor3(s.mesh.skyAmbient, frame.ambientColor);
    SetColor3(s.mesh.groundAmbient, frame.groundAmbientColor);
    glUniform3f(s.mesh.eye, view.position.x, view.position.y, view.position.z);
    // Fog fades to the colour the frame was cleared to, so far objects melt into the sky. Its
    // share is (distance - 20) / 180, at most 0.7: half at 110 m, and the full 0.7 from 146 m on.
    SetColor3(s.mesh.haze, frame.view.background);
    // The shadow map stays on unit 1. Unit 0 is made active again below, where the look pass binds
    // the scene texture.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    glUniform1i(s.mesh.shadow, 1);
    // At 0, SunVisible returns 1 and the sun reaches every surface facing it, as for the overlay's
    // meshes.
    glUniform1f(s.mesh.shadowed, shadowed ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);

    // Opaque meshes go first and write depth, so the see-through ones after them blend over a
    // finished background and are hidden where something solid is nearer.
    DrawRuns(s, pass.firstRun, pass.firstSeeThrough, FarSides::CulledOnClosedShapes);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes are tested against depth but do not write it, so one pane does not cut
    // out another drawn after it.
    glDepthMask(GL_FALSE);
    DrawRuns(s, pass.firstSeeThrough, pass.end, FarSides::Drawn);
    glDepthMask(GL_TRUE);
}

// Sets neither blending nor the depth test: both are as DrawMeshes left them, so it has to follow
// that call directly.
void DrawColored(GlRendererState& s, const DrawList& frame, const Mat4& viewProjection)
{
    glUseProgram(s.colorProgram);
    glUniformMatrix4fv(s.colorViewProjection, 1, GL_FALSE, viewProjection.m.data());
    // Lines and soft discs are hidden by nearer solid meshes but leave no depth, so a disc's faint
    // rim does not block what is drawn later.
    glDepthMask(GL_FALSE);
    AddLines(s.lines, frame);
    DrawStream(s.lines, GL_LINES);
    // Particles cover by their own alpha, so a spark never washes what is behind it to white.
    AddBillboards(s.billboards, frame);
    DrawStream(s.billboards, GL_TRIANGLES);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Copies the scene texture into the window through the look shader and leaves framebuffer 0 bound.
void DrawLook(GlRendererState& s, const DrawList& frame, int width, int height)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // The window's own depth buffer is not cleared on this path, so testing against it could drop
    // pixels.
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
    // Vertex numbers 0, 1 and 2 become the clip points (-1, -1), (3, -1) and (-1, 3), one triangle
    // that covers the window with no diagonal seam.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// The window's framebuffer is already bound here, with or without the look pass, so what is drawn
// next lands on the finished picture.
void LeaveStateForTheOverlay()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace
} // namespace engine

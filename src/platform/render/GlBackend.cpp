/*
 * Draws meshes and textured quads with OpenGL 3.3, merging neighbouring draws that share state
 * into one call. Between beginFrame and endFrame, beginCamera sets the view, and the draw methods
 * either gather vertices or draw at once. Gathered meshes are flushed before quads are added and
 * gathered quads before a mesh is, so submission order holds and the two are not pending together.
 * The bound program, blend mode and textures are remembered to skip repeated GL calls, so code
 * that changes them elsewhere must make the backend forget them. GPU copies live on the mesh or
 * texture they belong to and are freed only while the backend still exists.
 */
#include "platform/render/GlBackend.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/engine/Log.h"
#include "platform/render/GlQuadAtlas.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace engine::render {
namespace {

// Ids count up from 1, so a GPU copy left on a mesh or texture by an earlier backend can be told
// from this one's.
std::atomic<std::uint64_t> nextBackendId{1};

// batchMesh() does these same transforms on the CPU and then draws with neutral uniforms, so a
// change to the position, normal or coordinate formulas has to be made in both places. The normal
// leaves here unnormalised; the fragment shader sees to that.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aLightmapUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec4 uTexTransform;  // offset in xy, scale in zw
uniform vec4 uLightmapTransform;  // scale in xy, offset in zw
out vec3 vNormal;
out vec2 vUv;
out vec2 vLightmapUv;
out vec4 vColor;
void main() {
    vNormal = mat3(uModel) * aNormal;
    vUv = aUv * uTexTransform.zw + uTexTransform.xy;
    vLightmapUv = aLightmapUv * uLightmapTransform.xy + uLightmapTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Lit surfaces range from 0.55 facing away from the light to 1.0 facing it. A mesh without normals
// has zero vectors there, which the dot test skips, as normalising them would divide by zero. The
// light map applies to lit materials only, with or without normals.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec2 vLightmapUv;
in vec4 vColor;
uniform vec4 uColor;
uniform int uLit;
uniform sampler2D uTexture;
uniform sampler2D uLightmap;  // white without a light map
out vec4 fragColor;
const vec3 kLight = normalize(vec3(0.3, 1.0, -0.5));
void main() {
    vec4 c = texture(uTexture, vUv) * uColor * vColor;
    if (uLit != 0 && dot(vNormal, vNormal) > 0.0) c.rgb *= 0.55 + 0.45 * max(dot(normalize(vNormal), kLight), 0.0);
    if (uLit != 0) c.rgb *= texture(uLightmap, vLightmapUv).rgb;
    fragColor = c;
}
)";

// There is no model matrix: positions arrive already placed in the space the view-projection
// matrix takes, which lets quads of different objects share a draw.
const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The texel is multiplied by the vertex colour, so a quad without a picture needs a white texel to
// show its plain colour.
const char* const kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// GL objects of one mesh or texture, freed only while their context still exists.
class GlMesh : public GpuResource {
public:
    // The weak pointer watches the backend's alive_ token without keeping it alive.
    explicit GlMesh(std::weak_ptr<int> alive) : alive_(std::move(alive)) {
        glGenVertexArrays(1, &array);
        glGenBuffers(1, &vertices);
        glGenBuffers(1, &indices);
    }
    ~GlMesh() override {
        // Once the backend is gone these names may mean nothing, or something else in a newer
        // context, so they are left alone.
        if (alive_.expired()) return;
        glDeleteBuffers(1, &indices);
        glDeleteBuffers(1, &vertices);
        glDeleteVertexArrays(1, &array);
    }
    GLuint array = 0, vertices = 0, indices = 0;
    // Number of indices last uploaded, which is what a draw of this mesh covers.
    GLsizei count = 0;

private:
    std::weak_ptr<int> alive_;
};

}  // namespace

// A texture on its own (made when first drawn so) and its place in the quad atlas (looked for
// when quads first draw from it).
class GlTexture : public GpuResource {
public:
    // The atlas doubles as the sign of life that alive_ is for meshes.
    explicit GlTexture(std::weak_ptr<GlQuadAtlas> atlas) : atlas_(std::move(atlas)) {}
    ~GlTexture() override {
        auto atlas = atlas_.lock();
        if (!atlas) return;  // the context went with it
        // An id of 0 means the texture has been drawn through the atlas alone, or not at all.
        if (id) glDeleteTextures(1, &id);
        atlas->release(place);
    }
    GLuint id = 0;
    // Set once a place has been asked for, even if none was given; place.held() tells whether
    // there is one.
    bool placed = false;
    GlQuadAtlas::Place place;

private:
    std::weak_ptr<GlQuadAtlas> atlas_;
};

namespace {

// The quads' coordinates lie within the picture, give or take the atlas's border.
bool withinPicture(std::span<const QuadVertex> vertices, const GlQuadAtlas::Place& place) {
    // The margin is one texel of the picture. For a width of 64 it is 1/64, about 0.016, so a u of
    // 1.01 passes while a u of 2, which repeats the picture, does not. The lower bound of 1 avoids
    // dividing by zero.
    const float marginU = 1.f / static_cast<float>(std::max(place.width, 1));
    const float marginV = 1.f / static_cast<float>(std::max(place.height, 1));
    for (const QuadVertex& v : vertices)
        if (v.uv.x < -marginU || v.uv.x > 1.f + marginU || v.uv.y < -marginV || v.uv.y > 1.f + marginV) return false;
    return true;
}

// Returns 0 after logging the driver's message, and leaves no shader behind in that case.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        logError("render: a shader does not compile: ", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        // GL ignores a name of 0, so the shader that did compile is freed without asking which one
        // it was.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        logError("render: the shaders do not link: ", message);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Our images run from the top row; GL textures from the bottom one, so (0, 0) is the lower-left corner.
void upload(const Texture& texture, GLuint id) {
    const codec::Image& image = texture.image();
    std::size_t row = static_cast<std::size_t>(image.width) * codec::Image::channels;
    // Row y of the image lands in row height - 1 - y: with 4 rows, the top row 0 becomes row 3,
    // which GL places at the top.
    std::vector<std::uint8_t> flipped(image.rgba.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(image.height - 1 - y)));
    // This binds on whichever texture unit is active, so the caller selects the unit beforehand.
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
}

// Works on the texture bound to the active unit. No mipmaps are uploaded, so the minifying filter
// has to be one that does without them; GL's default would leave the texture incomplete.
void applySampling(const Texture& texture) {
    GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GLint filter = texture.filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Records the array buffer bound now in the vertex array bound now, so both must be bound first.
// GL takes the byte offset in the guise of a pointer.
void attribute(GLuint index, GLint size, GLenum type, bool normalize, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalize ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

// Setup can fail and a constructor could not return that, so building is a second step and the
// caller gets null on failure.
std::unique_ptr<GlBackend> GlBackend::create() {
    std::unique_ptr<GlBackend> backend(new GlBackend());
    if (!backend->build()) return nullptr;
    return backend;
}

bool GlBackend::build() {
    // GL returns null here when no context is current.
    if (!glGetString(GL_VERSION)) {
        logError("render: no OpenGL context is current");
        return false;
    }
    id_ = nextBackendId++;
    mesh_.id = link(kMeshVertex, kMeshFragment);
    quad_.id = link(kQuadVertex, kQuadFragment);
    if (!mesh_.id || !quad_.id) return false;
    // Locations are looked up once, after linking. GL gives -1 for a uniform the shader does not
    // use and ignores writes to it.
    mesh_.viewProjection = glGetUniformLocation(mesh_.id, "uViewProjection");
    mesh_.model = glGetUniformLocation(mesh_.id, "uModel");
    mesh_.color = glGetUniformLocation(mesh_.id, "uColor");
    mesh_.texTransform = glGetUniformLocation(mesh_.id, "uTexTransform");
    mesh_.lit = glGetUniformLocation(mesh_.id, "uLit");
    mesh_.texture = glGetUniformLocation(mesh_.id, "uTexture");
    mesh_.lightmap = glGetUniformLocation(mesh_.id, "uLightmap");
    mesh_.lightmapTransform = glGetUniformLocation(mesh_.id, "uLightmapTransform");
    quad_.viewProjection = glGetUniformLocation(quad_.id, "uViewProjection");
    quad_.texture = glGetUniformLocation(quad_.id, "uTexture");

    // One white texel stands in for a missing texture or light map, so the shaders multiply by 1
    // and need no separate case.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &quadArray_);
    glGenBuffers(1, &quadVertices_);
    glGenBuffers(1, &quadIndices_);
    // The vertex array remembers the attribute layout and the index buffer, so later flushes
    // refill the buffers without describing them again.
    glBindVertexArray(quadArray_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    attribute(0, 3, GL_FLOAT, false, sizeof(QuadVertex), offsetof(QuadVertex, position));
    attribute(1, 2, GL_FLOAT, false, sizeof(QuadVertex), offsetof(QuadVertex, uv));
    attribute(2, 4, GL_FLOAT, false, sizeof(QuadVertex), offsetof(QuadVertex, color));
    // The index buffer binding belongs to the bound vertex array, so this has to come before
    // another array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glGenVertexArrays(1, &meshBatchArray_);
    glGenBuffers(1, &meshBatchVertices_);
    glGenBuffers(1, &meshBatchIndices_);
    glBindVertexArray(meshBatchArray_);
    glBindBuffer(GL_ARRAY_BUFFER, meshBatchVertices_);
    // Same attribute slots as a single mesh's layout, so both kinds of draw use one shader
    // program.
    attribute(0, 3, GL_FLOAT, false, sizeof(BatchedVertex), offsetof(BatchedVertex, position));
    attribute(1, 3, GL_FLOAT, false, sizeof(BatchedVertex), offsetof(BatchedVertex, normal));
    attribute(2, 2, GL_FLOAT, false, sizeof(BatchedVertex), offsetof(BatchedVertex, uv));
    attribute(3, 4, GL_FLOAT, false, sizeof(BatchedVertex), offsetof(BatchedVertex, color));
    attribute(4, 2, GL_FLOAT, false, sizeof(BatchedVertex), offsetof(BatchedVertex, lightmapUv));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshBatchIndices_);
    // Unbinding keeps later index buffer bindings from altering the batch's array.
    glBindVertexArray(0);

    atlas_ = std::make_shared<GlQuadAtlas>();

    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a later draw at the same depth cover an earlier one.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // A GL error pending at this point makes create() fail.
    return glGetError() == GL_NO_ERROR;
}

GlBackend::~GlBackend() {
    // Dropping these two first makes the weak pointers held by surviving meshes and textures
    // expire, so their destructors, whenever they run, make no GL calls.
    alive_.reset();
    atlas_.reset();
    glDeleteBuffers(1, &meshBatchIndices_);
    glDeleteBuffers(1, &meshBatchVertices_);
    glDeleteVertexArrays(1, &meshBatchArray_);
    glDeleteBuffers(1, &quadIndices_);
    glDeleteBuffers(1, &quadVertices_);
    glDeleteVertexArrays(1, &quadArray_);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteProgram(mesh_.id);
    glDeleteProgram(quad_.id);
}

// Sets values that match no real state: program and texture names start at 1, and -1 is no blend
// mode. The next draw then sets everything again, including each program's matrix. No GL call is
// made here.
void GlBackend::forgetBoundState() {
    boundProgram_ = 0;
    boundBlend_ = -1;
    boundTextures_[0] = boundTextures_[1] = 0;
    mesh_.viewProjectionSent = quad_.viewProjectionSent = false;
}

// For use after other code has bound a texture on unit 0. The entry for unit 1 is kept.
void GlBackend::forgetBoundTexture() {
    glActiveTexture(GL_TEXTURE0);
    boundTextures_[0] = 0;
}

// A template because the mesh and quad programs are of different types that share the fields used
// here.
template <class Program>
void GlBackend::useProgram(Program& program) {
    if (boundProgram_ != program.id) {
        glUseProgram(program.id);
        boundProgram_ = program.id;
    }
    // Uniforms are stored in the program, so the matrix is sent once for each program after a
    // camera change, not once for each draw. glUniform calls write to the current program, so the
    // program must be in use by now.
    if (program.viewProjectionSent) return;
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection_.m.data());
    program.viewProjectionSent = true;
}

void GlBackend::beginFrame(int width, int height) {
    drawCalls_ = 0;
    // The context may have been used by other code since the last frame.
    forgetBoundState();
    // glClear obeys the scissor rectangle and the depth mask, so both are reset first. Otherwise
    // the last camera's rectangle would limit the clear, and a blended last draw would leave the
    // depth uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::beginCamera(const CameraPass& pass) {
    // Pending draws belong to the previous camera and have to go out under its matrix and
    // viewport.
    flushQuads();
    flushMeshes();
    // Marks the matrix as unsent in both programs, so the new one below reaches them.
    forgetBoundState();
    viewProjection_ = pass.viewProjection;
    glViewport(pass.x, pass.y, pass.width, pass.height);
    glScissor(pass.x, pass.y, pass.width, pass.height);
    // The viewport does not limit glClear; the scissor rectangle does, and it keeps this camera's
    // clear off the rest of the screen.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // With any other clear flag, colour and depth stay as the previous cameras left them.
    if (pass.clear == ClearFlags::SolidColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == ClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

void GlBackend::clearDepth() {
    // Draws made before this call must still be tested against the old depth.
    flushQuads();
    flushMeshes();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    boundBlend_ = -1;  // the next draw sets its own depth writes again
}

// Opaque draws write depth. Blended ones are tested against it but do not write it, so a
// transparent surface does not hide another one drawn later behind it.
void GlBackend::applyBlend(BlendMode blend) {
    if (boundBlend_ == static_cast<int>(blend)) return;
    boundBlend_ = static_cast<int>(blend);
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // A source of 0.8 with alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5 when transparent and 0.2 +
    // 0.4 = 0.6 when additive.
    glBlendFunc(GL_SRC_ALPHA, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

GlTexture& GlBackend::resourceOf(const Texture& texture) {
    // The cast gives null when there is no resource yet or when it is of another kind.
    auto* gl = dynamic_cast<GlTexture*>(texture.gpu.resource.get());
    if (gl && gl->backendId == id_) return *gl;
    // Replacing the pointer destroys the old resource, whose own weak pointer decides whether its
    // GL names are deleted.
    texture.gpu.resource = std::make_unique<GlTexture>(atlas_);
    gl = static_cast<GlTexture*>(texture.gpu.resource.get());
    gl->backendId = id_;
    return *gl;
}

void GlBackend::bindTexture(const Texture* texture, int unit) {
    if (!texture) {
        bindTextureId(whiteTexture_, unit);
        return;
    }
    GlTexture& gl = resourceOf(*texture);
    // The early return also skips the sampling settings, so a changed wrap or filter takes effect
    // at the next real bind.
    if (gl.id && boundTextures_[unit] == gl.id) return;
    // The unit has to be chosen before upload(), which binds the texture. The pixels go up only
    // while the texture has no id.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    if (!gl.id) {
        glGenTextures(1, &gl.id);
        upload(*texture, gl.id);
    }
    glBindTexture(GL_TEXTURE_2D, gl.id);
    applySampling(*texture);
    // The rest of the class counts on unit 0 being the active one between calls.
    glActiveTexture(GL_TEXTURE0);
    boundTextures_[unit] = gl.id;
}

// For names whose sampling is set elsewhere, such as the white texel and the atlas pages; it
// leaves those settings alone.
void GlBackend::bindTextureId(unsigned id, int unit) {
    if (boundTextures_[unit] == id) return;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id);
    glActiveTexture(GL_TEXTURE0);
    boundTextures_[unit] = id;
}

const GlQuadAtlas::Place* GlBackend::atlasPlace(const Texture* texture) {
    // Quads without a texture use a white patch in the atlas, so plain and textured quads can
    // share a batch.
    if (!texture) return &atlas_->white();
    // A GL texture has one filter for its whole area, so a picture wanting another filter is drawn
    // from a texture of its own.
    if (texture->filter != TextureFilter::Linear) return nullptr;
    GlTexture& gl = resourceOf(*texture);
    if (!gl.placed) {
        // Set whatever the outcome, so a picture the atlas does not take is not offered again on
        // each draw.
        gl.placed = true;
        gl.place = atlas_->add(*texture);
        forgetBoundTexture();  // the upload bound a page
    }
    // The pointer leads into the texture's resource and is good until that resource is replaced.
    return gl.place.held() ? &gl.place : nullptr;
}

// Small meshes are copied into a shared batch; larger ones keep buffers of their own and are drawn
// at once with their matrix as a uniform.
void GlBackend::drawMesh(const Mesh& mesh, const Material& material, const Mat4& model, Color tint,
                         const MeshLightmap& lightmap) {
    flushQuads();
    const Color c = material.color * tint;
    BlendMode blend = material.blend;
    // An opaque material faded by its tint has to blend: a material alpha of 1 times a tint alpha
    // of 0.5 gives 0.5.
    if (blend == BlendMode::Opaque && c.a < 1.f) blend = BlendMode::Transparent;
    if (mesh.vertices().size() <= kBatchedMeshVertices) {
        batchMesh(mesh, material, model, c, blend, lightmap);
        return;
    }
    // Meshes gathered earlier go out first, to keep the order of submission.
    flushMeshes();
    auto* gl = dynamic_cast<GlMesh*>(mesh.gpu.resource.get());
    if (!gl || gl->backendId != id_) {
        mesh.gpu.resource = std::make_unique<GlMesh>(alive_);
        gl = static_cast<GlMesh*>(mesh.gpu.resource.get());
        gl->backendId = id_;
        // The layout is recorded once, when the buffers are made; later uploads change only their
        // contents.
        glBindVertexArray(gl->array);
        glBindBuffer(GL_ARRAY_BUFFER, gl->vertices);
        attribute(0, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, position));
        attribute(1, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, normal));
        attribute(2, 2, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, uv));
        attribute(3, 4, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, color));
        attribute(4, 2, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, uv));  // the light map's from the same
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->indices);
    }
    glBindVertexArray(gl->array);
    // Unchanged meshes are drawn from the data already on the GPU.
    if (gl->revision != mesh.revision()) {
        glBindBuffer(GL_ARRAY_BUFFER, gl->vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                     mesh.vertices().data(), GL_STATIC_DRAW);
        // No bind is needed for the indices: binding the vertex array brought its index buffer
        // along.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                     mesh.indices().data(), GL_STATIC_DRAW);
        gl->count = static_cast<GLsizei>(mesh.indices().size());
        gl->revision = mesh.revision();
    }

    applyBlend(blend);
    useProgram(mesh_);
    glUniformMatrix4fv(mesh_.model, 1, GL_FALSE, model.m.data());
    glUniform4f(mesh_.color, c.r, c.g, c.b, c.a);
    glUniform4f(mesh_.texTransform, material.textureOffset.x, material.textureOffset.y, material.textureScale.x,
                material.textureScale.y);
    glUniform1i(mesh_.lit, material.lit ? 1 : 0);
    // Samplers hold unit numbers: 0 for the picture and 1 for the light map.
    glUniform1i(mesh_.texture, 0);
    bindTexture(material.texture.get());
    glUniform1i(mesh_.lightmap, 1);
    glUniform4f(mesh_.lightmapTransform, lightmap.scaleOffset.x, lightmap.scaleOffset.y, lightmap.scaleOffset.z,
                lightmap.scaleOffset.w);
    // Without a light map this binds the white texel, so the shader's multiplication changes
    // nothing.
    bindTexture(lightmap.texture, 1);
    glDrawElements(GL_TRIANGLES, gl->count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    glBindVertexArray(0);
}

// Moves the vertices into world space here, so meshes with different matrices, tints and texture
// transforms can share one draw call.
void GlBackend::batchMesh(const Mesh& mesh, const Material& material, const Mat4& model, Color color,
                          BlendMode blend, const MeshLightmap& lightmap) {
    // What a single draw call cannot vary. The textures are held as plain pointers until the
    // flush, so they must live that long.
    const MeshBatchState state{material.texture.get(), lightmap.texture, material.lit, blend};
    if (!pendingMeshIndices_.empty() && !(state == pendingMeshState_)) flushMeshes();
    pendingMeshState_ = state;
    // Indices count from the mesh's own first vertex. With 8 vertices already pending, its index 2
    // becomes 10.
    const auto base = static_cast<std::uint32_t>(pendingMeshVertices_.size());
    const Vec2 scale = material.textureScale, offset = material.textureOffset;
    const Vec4 lm = lightmap.scaleOffset;
    for (const Vertex& v : mesh.vertices()) {
        // A w of 0 keeps the matrix's translation out of the normal.
        const Vec4 n = model * Vec4{v.normal.x, v.normal.y, v.normal.z, 0};
        // The tint goes into the vertex colour and the texture transform into the coordinates: a u
        // of 0.5 with scale 2 and offset 0.25 is stored as 1.25.
        pendingMeshVertices_.push_back({model.transformPoint(v.position), {n.x, n.y, n.z},
                                        {v.uv.x * scale.x + offset.x, v.uv.y * scale.y + offset.y}, color * v.color,
                                        {v.uv.x * lm.x + lm.z, v.uv.y * lm.y + lm.w}});
    }
    for (std::uint32_t i : mesh.indices()) pendingMeshIndices_.push_back(base + i);
}

void GlBackend::flushMeshes() {
    if (pendingMeshIndices_.empty()) return;
    glBindVertexArray(meshBatchArray_);
    glBindBuffer(GL_ARRAY_BUFFER, meshBatchVertices_);
    // Allocating the buffer anew lets the driver keep the old contents for draws still in progress
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pendingMeshVertices_.size() * sizeof(BatchedVertex)),
                 pendingMeshVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pendingMeshIndices_.size() * sizeof(std::uint32_t)),
                 pendingMeshIndices_.data(), GL_STREAM_DRAW);
    applyBlend(pendingMeshState_.blend);
    useProgram(mesh_);
    // Neutral values, because the vertices already carry these transforms. They are sent each
    // time, since a mesh drawn on its own leaves its values in the same program.
    glUniformMatrix4fv(mesh_.model, 1, GL_FALSE, Mat4::identity().m.data());
    glUniform4f(mesh_.color, 1, 1, 1, 1);
    glUniform4f(mesh_.texTransform, 0, 0, 1, 1);
    glUniform1i(mesh_.lit, pendingMeshState_.lit ? 1 : 0);
    glUniform1i(mesh_.texture, 0);
    bindTexture(pendingMeshState_.texture);
    glUniform1i(mesh_.lightmap, 1);
    glUniform4f(mesh_.lightmapTransform, 1, 1, 0, 0);
    bindTexture(pendingMeshState_.lightmap, 1);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(pendingMeshIndices_.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    glBindVertexArray(0);
    // GL has copied the data by now. Clearing keeps the vectors' memory for the next batch.
    pendingMeshVertices_.clear();
    pendingMeshIndices_.clear();
}

// Quad indices follow a fixed pattern, so the buffer is rebuilt only when it is too short. It at
// least doubles: 100 quads at a capacity of 80 make room for 160.
void GlBackend::ensureQuadIndices(std::size_t quads) {
    if (quads <= quadIndexCapacity_) return;
    std::size_t capacity = std::max<std::size_t>(quads, quadIndexCapacity_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(capacity * 6);
    // Two triangles share the diagonal from corner 0 to corner 2. Quad 1 gets 4, 6, 5 and 4, 7, 6.
    for (std::uint32_t q = 0; q < capacity; ++q)
        for (std::uint32_t corner : {0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(q * 4 + corner);
    // This binding is stored in the current vertex array, so flushQuads() binds the quads' array
    // before calling.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    quadIndexCapacity_ = capacity;
}

void GlBackend::drawQuads(std::span<const QuadVertex> vertices, const Texture* texture, BlendMode blend) {
    if (vertices.size() < 4) return;
    flushMeshes();
    // Only whole quads are drawn: of 10 vertices the first 8 are used.
    vertices = vertices.first(vertices.size() / 4 * 4);
    const GlQuadAtlas::Place* place = atlasPlace(texture);
    if (place && !withinPicture(vertices, *place)) place = nullptr;  // tiled: drawn from the texture itself
    const int page = place ? place->page : -1;
    // Null for quads in the atlas, and also for untextured quads whose coordinates leave the white
    // patch; those get the white texel in flushQuads().
    const Texture* own = place ? nullptr : texture;
    // A batch can use one page or one texture, and one blend mode, so a change of any of them
    // sends out what is pending.
    if (!pendingQuads_.empty() && (page != pendingPage_ || own != pendingTexture_ || blend != pendingBlend_))
        flushQuads();
    pendingPage_ = page;
    pendingTexture_ = own;
    pendingBlend_ = blend;
    if (!place) {
        pendingQuads_.insert(pendingQuads_.end(), vertices.begin(), vertices.end());
        return;
    }
    constexpr auto side = static_cast<float>(GlQuadAtlas::kPageSize);
    const auto x = static_cast<float>(place->x), y = static_cast<float>(place->y);
    const auto w = static_cast<float>(place->width), h = static_cast<float>(place->height);
    for (QuadVertex v : vertices) {
        // Turns coordinates within the picture into coordinates on the page. For a picture 50 wide
        // at x = 100, a u of 0.5 is texel 125, then divided by the page size. v is a copy, so the
        // caller's vertices stay as they were.
        v.uv = {(x + v.uv.x * w) / side, (y + v.uv.y * h) / side};
        pendingQuads_.push_back(v);
    }
}

void GlBackend::flushQuads() {
    std::size_t quads = pendingQuads_.size() / 4;
    if (quads == 0) return;
    // Has to precede ensureQuadIndices(), which may bind the index buffer.
    glBindVertexArray(quadArray_);
    ensureQuadIndices(quads);
    glBindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 4 * sizeof(QuadVertex)), pendingQuads_.data(),
                 GL_STREAM_DRAW);
    applyBlend(pendingBlend_);
    useProgram(quad_);
    glUniform1i(quad_.texture, 0);
    // A page of -1 means the batch draws from its own texture, or from the white texel when that
    // is null.
    if (pendingPage_ >= 0)
        bindTextureId(atlas_->pageTexture(pendingPage_), 0);
    else
        bindTexture(pendingTexture_);
    // Each quad has 4 vertices but 6 indices, as two corners are used twice.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    glBindVertexArray(0);
    pendingQuads_.clear();
}

void GlBackend::endFrame() {
    // At most one of the two batches holds anything here, so the order of these calls does not
    // matter.
    flushQuads();
    flushMeshes();
    // Leaves depth writes on, so a clear made after the frame still reaches the depth buffer.
    glDepthMask(GL_TRUE);
    // Reads one error flag, so at most one message is logged for a frame.
    if (GLenum error = glGetError(); error != GL_NO_ERROR) logError("render: OpenGL error ", error, " this frame");
}

// Reads what has been drawn so far from the lower-left corner. Pending batches are not flushed
// here, so it belongs after endFrame().
codec::Image GlBackend::readPixels(int width, int height) {
    codec::Image image{width, height, {}};
    std::size_t row = static_cast<std::size_t>(width) * codec::Image::channels;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    // With an alignment of 1 GL adds no padding between rows, which matches the row size computed
    // above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL returns the bottom row first, while images start at the top: with a height of 3, image
    // row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)), row,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return image;
}

}  // namespace engine::render

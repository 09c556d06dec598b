/*
 * Turns the bytes of a binary glTF file into a Model in the engine's own axes, texture rows and
 * display colours. LoadModelFile reads the file whole and hands it to ReadGlb, which has tinygltf
 * parse it and gives the parsed document to Reader. Reader copies pictures, meshes and nodes out
 * of it, then pairs far meshes and measures the model at rest. Vertex and index bytes are reached
 * through View, whose bounds Accessor checks beforehand. Failures travel up as a Result with a
 * message, to which LoadModelFile adds the model's name and path.
 */
#include "engine/render/GltfReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#define GLM_ENABLE_EXPERIMENTAL
#include <tiny_gltf.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace engine {
namespace {

// Models are small low-poly props; a file past this is not one of ours and is refused unread.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
// CheckDepth recurses once per level, so this also bounds the stack it uses. Roots are at depth 0,
// so a chain of 65 nodes passes and one of 66 is refused.
constexpr int kMaxNodeDepth = 64;

// The file is self-contained: nothing outside it is looked at, whatever its URIs say.
bool NoFile(const std::string&, void*) {
    return false;
}
std::string SamePath(const std::string& path, void*) {
    return path;
}
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "refers to the outside file '" + path + "'; a model file must hold all its data";
    return false;
}
bool NoWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are never written";
    return false;
}

// Leaves an embedded picture undecoded; the reader takes its bytes from the buffer view.
bool KeepEncoded(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                 void*) {
    // Returning true lets loading go on although no pixels were filled in, which is why ReadImages
    // must turn to ReadEncoded in this mode instead of checking the picture's size and depth.
    return true;
}

// glTF colours are linear; our colours (materials, scene values) are the display values themselves.
float LinearToDisplay(float c) {
    // Written as a negation so that NaN gives 0 as well; it would otherwise slip past both
    // comparisons and come out as NaN.
    if (!(c > 0.0f)) return 0.0f;
    if (c >= 1.0f) return 1.0f;
    // The sRGB curve: a straight piece near black and a power above it. Linear 0.5 gives 1.055 *
    // 0.749 - 0.055, about 0.735.
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// One accessor's elements, checked to lie inside its buffer.
struct View {
    // Points into the parsed document's buffer and owns nothing, so a View must not outlive that
    // document.
    const uint8_t* data = nullptr;
    // Bytes from the start of one element to the start of the next; more than the element's own
    // size when attributes are interleaved.
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;

    // Reads one component as a float, scaled to 0..1 or -1..1 when the integers are normalised.
    // Neither argument is checked: `element` must be below `count` and `c` below `components`.
    // Wider values are copied out with memcpy because an offset in the file need not suit the
    // type's alignment.
    float Component(size_t element, int c) const {
        const uint8_t* p = data + element * stride + static_cast<size_t>(c) * ComponentBytes();
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, sizeof f);
                // NaN and infinity become 0, so that one bad vertex does not spoil the model's
                // bounds or the summed normals.
                return std::isfinite(f) ? f : 0.0f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalized ? static_cast<float>(*p) / 255.0f : static_cast<float>(*p);
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto v = static_cast<float>(static_cast<int8_t>(*p));
                // A signed byte reaches down to -128, and -128 / 127 is about -1.008, so the low
                // end is clamped.
                return normalized ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, sizeof v);
                return normalized ? static_cast<float>(v) / 65535.0f : static_cast<float>(v);
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                int16_t v;
                std::memcpy(&v, p, sizeof v);
                return normalized ? std::max(static_cast<float>(v) / 32767.0f, -1.0f) : static_cast<float>(v);
            }
            default:
                return 0.0f;
        }
    }
    // Reads a one-component element as a vertex index. Whatever is not an unsigned byte or short
    // is read as four bytes, so the caller must refuse other types first, as ReadMesh does.
    uint32_t Index(size_t element) const {
        const uint8_t* p = data + element * stride;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, sizeof v);
                return v;
            }
            default: {
                uint32_t v;
                std::memcpy(&v, p, sizeof v);
                return v;
            }
        }
    }
    size_t ComponentBytes() const {
        return static_cast<size_t>(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(componentType)));
    }
};

// Converts one parsed document. It keeps references to the document and the name, so both must
// outlive it, while the Model it returns holds its own copies of the data.
class Reader {
public:
    Reader(const tinygltf::Model& gltf, const std::string& name, GlbImages images)
        : g_(gltf), name_(name), images_(images) {}

    // The order matters: ReadNodes checks mesh numbers against the meshes already in the model,
    // PairFarMeshes settles the dropped detail that MeasureAtRest scales, and MeasureAtRest walks
    // a tree that ReadNodes has shown to be finite. The first failure ends the read, and no
    // partial model is returned.
    Result<Model> Read() {
        // A file cannot be read rightly without an extension it requires, so it is refused;
        // extensions it merely uses are not looked at.
        if (!g_.extensionsRequired.empty())
            return Fail("needs the extension " + g_.extensionsRequired.front() + ", which is not read");
        Model model;
        model.name = name_;
        if (Result<void> r = ReadImages(model); !r) return Fail(r.error());
        for (size_t m = 0; m < g_.meshes.size(); ++m) {
            Result<ModelMesh> mesh = ReadMesh(static_cast<int>(m));
            if (!mesh) return Fail(mesh.error());
            model.meshes.push_back(std::move(*mesh));
        }
        if (Result<void> r = ReadNodes(model); !r) return Fail(r.error());
        if (Result<void> r = PairFarMeshes(model); !r) return Fail(r.error());
        MeasureAtRest(model);
        return model;
    }

private:
    // Copies each picture's still encoded bytes into storage of its own, because the parsed
    // document is gone once ReadGlb returns.
    Result<void> ReadEncoded(Model& model) const {
        for (size_t i = 0; i < g_.images.size(); ++i) {
            const tinygltf::Image& image = g_.images[i];
            const std::string at = "image " + std::to_string(i);
            if (image.bufferView < 0 || static_cast<size_t>(image.bufferView) >= g_.bufferViews.size())
                return Fail(at + " is not held in the file");
            const tinygltf::BufferView& bv = g_.bufferViews[static_cast<size_t>(image.bufferView)];
            if (bv.buffer < 0 || static_cast<size_t>(bv.buffer) >= g_.buffers.size())
                return Fail(at + " lies in a buffer that is not in the file");
            const std::vector<unsigned char>& buffer = g_.buffers[static_cast<size_t>(bv.buffer)].data;
            // The length is compared with what remains after the offset, rather than adding two
            // numbers from the file whose sum could wrap round and pass.
            if (bv.byteOffset > buffer.size() || bv.byteLength > buffer.size() - bv.byteOffset)
                return Fail(at + " has a buffer view past the end of its buffer");
            const auto* first = buffer.data() + bv.byteOffset;
            // Image 0 of "crate" is named "crate.glb#0". ReadImages and ReadMesh build the name
            // the same way, and that is what ties a part to its picture, so the three must change
            // together.
            model.images.push_back(
                {name_ + ".glb#" + std::to_string(i),
                 std::make_shared<const std::vector<uint8_t>>(first, first + bv.byteLength)});
        }
        return {};
    }

    // Fills either model.images with encoded bytes or model.textures with RGBA pixels, depending
    // on the mode.
    Result<void> ReadImages(Model& model) {
        if (images_ == GlbImages::Encoded) return ReadEncoded(model);
        for (size_t i = 0; i < g_.images.size(); ++i) {
            const tinygltf::Image& image = g_.images[i];
            const std::string at = "image " + std::to_string(i);
            // The copy below takes one byte per channel, so other depths are refused. Sizes of
            // zero or less must go before the casts, which would turn a negative one into a huge
            // count.
            if (image.bits != 8 || (image.component != 3 && image.component != 4) || image.width <= 0 ||
                image.height <= 0) {
                return Fail(at + " is not an 8-bit RGB or RGBA picture");
            }
            const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
            const auto channels = static_cast<size_t>(image.component);
            if (image.image.size() < pixels * channels) return Fail(at + " holds fewer pixels than its size");
            Texture t;
            t.name = name_ + ".glb#" + std::to_string(i);
            t.width = image.width;
            t.height = image.height;
            t.rgba.resize(pixels * 4);
            for (size_t p = 0; p < pixels; ++p) {
                for (size_t c = 0; c < 4; ++c) {
                    // An RGB picture gets an opaque alpha: pixel 5 is read from bytes 15 to 17 and
                    // written to 20 to 22, with 255 in byte 23.
                    t.rgba[p * 4 + c] = c < channels ? image.image[p * channels + c] : uint8_t{255};
                }
            }
            model.textures.push_back(std::move(t));
        }
        return {};
    }

    // Resolves an accessor number to a checked View. After success the elements below `count` can
    // be read with no further bounds checks. `what` says in messages who asked for the accessor.
    Result<View> Accessor(int index, const std::string& what) const {
        if (index < 0 || static_cast<size_t>(index) >= g_.accessors.size())
            return Fail(what + " names accessor " + std::to_string(index) + ", which is not in the file");
        const tinygltf::Accessor& a = g_.accessors[static_cast<size_t>(index)];
        const std::string at = what + " (accessor " + std::to_string(index) + ")";
        if (a.sparse.isSparse) return Fail(at + " is sparse, which is not read");
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= g_.bufferViews.size())
            return Fail(at + " has no buffer view in the file");
        const tinygltf::BufferView& bv = g_.bufferViews[static_cast<size_t>(a.bufferView)];
        if (bv.buffer < 0 || static_cast<size_t>(bv.buffer) >= g_.buffers.size())
            return Fail(at + " lies in a buffer that is not in the file");
        const std::vector<unsigned char>& buffer = g_.buffers[static_cast<size_t>(bv.buffer)].data;
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        const int bytes = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        if (components <= 0 || bytes <= 0 || a.componentType == TINYGLTF_COMPONENT_TYPE_DOUBLE)
            return Fail(at + " has an unknown element type");
        const size_t element = static_cast<size_t>(components) * static_cast<size_t>(bytes);
        // A byteStride of 0 means packed elements: three floats give an element and a stride of 12
        // bytes.
        const size_t stride = bv.byteStride ? bv.byteStride : element;
        if (stride < element) return Fail(at + " has elements wider than its stride");
        if (bv.byteOffset > buffer.size() || bv.byteLength > buffer.size() - bv.byteOffset)
            return Fail(at + " has a buffer view past the end of its buffer");
        // The last element needs its own bytes but no full stride. Three packed float triples need
        // 2 * 12 + 12 = 36 bytes; in a view of 35, the division gives 2 and lets them through,
        // then the sum refuses them. The division comes first so that a huge count cannot overflow
        // the product. An empty accessor is skipped because count - 1 would wrap.
        if (a.count > 0) {
            if (a.byteOffset > bv.byteLength || (a.count - 1) > (bv.byteLength - a.byteOffset) / stride ||
                a.byteOffset + (a.count - 1) * stride + element > bv.byteLength) {
                return Fail(at + " runs past the end of its buffer view");
            }
        }
        View v;
        v.data = buffer.data() + bv.byteOffset + a.byteOffset;
        v.stride = stride;
        v.count = a.count;
        v.componentType = a.componentType;
        v.components = components;
        v.normalized = a.normalized;
        return v;
    }

    // Finds a named attribute and checks its width and length. Absence is no error: `present` is
    // false and the View empty, so callers must test the flag before reading. SIZE_MAX for
    // `vertices` accepts any count; ReadMesh passes it for POSITION, whose count the other
    // attributes must then match.
    Result<View> Attribute(const tinygltf::Primitive& p, const char* name, std::initializer_list<int> sizes,
                           const std::string& at, size_t vertices, bool& present) const {
        present = false;
        auto it = p.attributes.find(name);
        if (it == p.attributes.end()) return View{};
        Result<View> v = Accessor(it->second, at + " " + name);
        if (!v) return v;
        if (std::find(sizes.begin(), sizes.end(), v->components) == sizes.end())
            return Fail(at + " " + name + " has " + std::to_string(v->components) + " components per vertex");
        if (vertices != SIZE_MAX && v->count != vertices)
            return Fail(at + " " + name + " has " + std::to_string(v->count) + " entries for " +
                        std::to_string(vertices) + " vertices");
        present = true;
        return v;
    }

    // Base colour and texture of a primitive's material; the texture is -1 for none.
    Result<void> MaterialOf(int index, const std::string& at, glm::vec4& color, int& image) const {
        // Without a material, white leaves the vertex colours unchanged when ReadMesh multiplies
        // the two.
        color = glm::vec4(1.0f);
        image = -1;
        if (index < 0) return {};
        if (static_cast<size_t>(index) >= g_.materials.size())
            return Fail(at + " names material " + std::to_string(index) + ", which is not in the file");
        const tinygltf::PbrMetallicRoughness& pbr =
            g_.materials[static_cast<size_t>(index)].pbrMetallicRoughness;
        if (pbr.baseColorFactor.size() == 4) {
            for (int c = 0; c < 3; ++c)
                color[c] = LinearToDisplay(static_cast<float>(pbr.baseColorFactor[c]));
            // Alpha is an opacity, not a colour, so it is clamped but not put through the display
            // curve.
            color.a = std::clamp(static_cast<float>(pbr.baseColorFactor[3]), 0.0f, 1.0f);
        }
        const int texture = pbr.baseColorTexture.index;
        if (texture < 0) return {};
        if (static_cast<size_t>(texture) >= g_.textures.size())
            return Fail(at + " names texture " + std::to_string(texture) + ", which is not in the file");
        // ReadMesh reads TEXCOORD_0 alone, so a texture meant for another set would be laid on
        // wrongly.
        if (pbr.baseColorTexture.texCoord != 0) return Fail(at + " uses a second set of texture coordinates");
        // A glTF texture points on to an image. Parts are keyed by the image, so two textures of
        // one picture share a part.
        image = g_.textures[static_cast<size_t>(texture)].source;
        if (image < 0 || static_cast<size_t>(image) >= g_.images.size())
            return Fail(at + " has a texture without a picture in the file");
        return {};
    }

    // Gathers a mesh's primitives into parts by picture. Base colours are baked into the vertices,
    // so primitives that differ in colour alone can still merge into one part.
    Result<ModelMesh> ReadMesh(int m) const {
        const tinygltf::Mesh& mesh = g_.meshes[static_cast<size_t>(m)];
        ModelMesh out;
        out.name = mesh.name;
        if (mesh.extras.IsObject() && mesh.extras.Has("droppedDetail")) {
            const tinygltf::Value& detail = mesh.extras.Get("droppedDetail");
            const double size = detail.IsNumber() ? detail.GetNumberAsDouble() : -1.0;
            // Negated so that NaN fails too; a value that is not a number arrives as -1 and is
            // refused here as well.
            if (!(size >= 0.0 && size < 1e6))
                return Fail("mesh " + std::to_string(m) + " has a droppedDetail that is not a size");
            out.droppedDetail = static_cast<float>(size);
        }
        std::map<int, size_t> partOfImage;  // one part per texture
        for (size_t pi = 0; pi < mesh.primitives.size(); ++pi) {
            const tinygltf::Primitive& p = mesh.primitives[pi];
            const std::string at = "mesh " + std::to_string(m) + " primitive " + std::to_string(pi);
            if (p.mode != TINYGLTF_MODE_TRIANGLES)
                return Fail(at + " draws mode " + std::to_string(p.mode) + "; only triangles are read");
            bool has = false;
            Result<View> position = Attribute(p, "POSITION", {3}, at, SIZE_MAX, has);
            if (!position) return Fail(position.error());
            if (!has) return Fail(at + " has no POSITION");
            const size_t n = position->count;
            bool hasNormal = false, hasUv = false, hasColor = false;
            Result<View> normal = Attribute(p, "NORMAL", {3}, at, n, hasNormal);
            if (!normal) return Fail(normal.error());
            Result<View> uv = Attribute(p, "TEXCOORD_0", {2}, at, n, hasUv);
            if (!uv) return Fail(uv.error());
            Result<View> color = Attribute(p, "COLOR_0", {3, 4}, at, n, hasColor);
            if (!color) return Fail(color.error());
            glm::vec4 base;
            int image = -1;
            if (Result<void> r = MaterialOf(p.material, at, base, image); !r) return Fail(r.error());

            // Image -1 is a key like the others, so untextured primitives share one part. The map
            // holds a part's index and not its address, since adding a part can move the earlier
            // ones.
            auto [slot, added] = partOfImage.try_emplace(image, out.parts.size());
            if (added) {
                out.parts.emplace_back();
                if (image >= 0) out.parts.back().texture.name = name_ + ".glb#" + std::to_string(image);
            }
            MeshData& data = out.parts[slot->second].data;
            // The file's indices count from this primitive's own first vertex, so they are shifted
            // by what the part already holds: with 24 vertices there, index 2 becomes 26.
            const auto first = static_cast<uint32_t>(data.vertices.size());
            for (size_t i = 0; i < n; ++i) {
                MeshVertex v;
                // Mirroring x takes glTF's right-handed axes to ours.
                v.position = {-position->Component(i, 0), position->Component(i, 1),
                              position->Component(i, 2)};
                // Normals are mirrored like positions. Where the file has none, zero is the
                // starting sum for the face normals added below.
                v.normal = hasNormal ? glm::vec3(-normal->Component(i, 0), normal->Component(i, 1),
                                                 normal->Component(i, 2))
                                     : glm::vec3(0.0f);
                // glTF's texture rows run from the top; ours from the bottom.
                v.uv = hasUv ? glm::vec2(uv->Component(i, 0), 1.0f - uv->Component(i, 1)) : glm::vec2(0.0f);
                glm::vec4 c(1.0f);
                if (hasColor) {
                    for (int k = 0; k < 3; ++k) c[k] = LinearToDisplay(color->Component(i, k));
                    if (color->components == 4) c.a = std::clamp(color->Component(i, 3), 0.0f, 1.0f);
                }
                v.color = c * base;
                data.vertices.push_back(v);
            }
            std::vector<uint32_t> indices;
            if (p.indices >= 0) {
                Result<View> iv = Accessor(p.indices, at + " indices");
                if (!iv) return Fail(iv.error());
                if (iv->components != 1 || (iv->componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                            iv->componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                            iv->componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
                    return Fail(at + " indices are not unsigned integers");
                }
                indices.reserve(iv->count);
                for (size_t i = 0; i < iv->count; ++i) {
                    const uint32_t index = iv->Index(i);
                    // The normals below reach into the vertex array by these numbers, so one past
                    // the end has to be refused before it is used.
                    if (index >= n)
                        return Fail(at + " index " + std::to_string(index) + " is past its " +
                                    std::to_string(n) + " vertices");
                    indices.push_back(index);
                }
            } else {
                // Without indices the vertices are used in file order, three to a triangle.
                for (size_t i = 0; i < n; ++i) indices.push_back(static_cast<uint32_t>(i));
            }
            if (indices.size() % 3 != 0)
                return Fail(at + " has a count of indices that is not whole triangles");
            for (size_t t = 0; t < indices.size(); t += 3) {
                // The mirror turns the winding over; swapping two corners turns it back outward.
                const uint32_t a = first + indices[t], b = first + indices[t + 2], c = first + indices[t + 1];
                data.indices.insert(data.indices.end(), {a, b, c});
                if (!hasNormal) {
                    MeshVertex* vs = data.vertices.data();
                    // Left unnormalised: its length is twice the triangle's area, so larger faces
                    // weigh more in the normal of a shared vertex. Taking the corners in their
                    // swapped order makes it point outward in the mirrored axes.
                    const glm::vec3 face =
                        glm::cross(vs[b].position - vs[a].position, vs[c].position - vs[a].position);
                    for (uint32_t k : {a, b, c}) vs[k].normal += face;
                }
            }
            if (!hasNormal) {
                for (size_t i = first; i < data.vertices.size(); ++i) {
                    glm::vec3& nrm = data.vertices[i].normal;
                    // The sum is zero for a vertex that no triangle uses, or whose faces have no
                    // area or cancel out. Normalising that would give NaN, so it points straight
                    // up instead.
                    nrm = glm::length(nrm) > 0.0f ? glm::normalize(nrm) : glm::vec3(0, 1, 0);
                }
            }
        }
        return out;
    }

    // Takes a node's placement from either form glTF allows, a matrix or separate translation,
    // rotation and scale, where a missing one keeps its identity value. Both forms are gathered in
    // glTF's axes and mirrored once at the end.
    Result<void> Place(const tinygltf::Node& n, ModelNode& out, const std::string& at) const {
        glm::vec3 t(0.0f), s(1.0f);
        glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
        if (n.matrix.size() == 16) {
            glm::mat4 m;
            for (int c = 0; c < 4; ++c) {
                // glTF stores matrices by columns, as glm does, so element 12 lands in m[3][0],
                // the x translation.
                for (int row = 0; row < 4; ++row) m[c][row] = static_cast<float>(n.matrix[c * 4 + row]);
            }
            glm::vec3 skew;
            glm::vec4 perspective;
            // Skew and perspective are dropped; only position, rotation and scale are passed on.
            if (!glm::decompose(m, s, r, t, skew, perspective))
                return Fail(at + " has a matrix that is not a placement");
        } else {
            if (n.translation.size() == 3) {
                t = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                     static_cast<float>(n.translation[2])};
            }
            if (n.rotation.size() == 4) {
                // glTF writes a rotation as x, y, z, w, while this constructor takes w first.
                r = glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                              static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
                if (!(glm::length(r) > 0.0f)) return Fail(at + " has a rotation of zero length");
                r = glm::normalize(r);
            }
            if (n.scale.size() == 3) {
                s = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                     static_cast<float>(n.scale[2])};
            }
        }
        // One test after both forms; a NaN or infinity let through would spread to the nodes below
        // this one.
        for (float v : {t.x, t.y, t.z, s.x, s.y, s.z, r.x, r.y, r.z, r.w}) {
            if (!std::isfinite(v)) return Fail(at + " has a placement that is not a number");
        }
        // In the mirrored frame a turn keeps its x component and reverses about y and z.
        out.position = {-t.x, t.y, t.z};
        // A quarter turn about y, with w and y both 0.707, becomes one with y at -0.707.
        out.rotation = glm::quat(r.w, r.x, -r.y, -r.z);
        // Scale stays as it is, because mirroring x before and after scaling cancels out.
        out.scale = s;
        return {};
    }

    // Places the nodes, links children to parents, then picks the roots and walks down from them.
    // Nodes keep their numbers from the file, so children and roots refer to them directly. A node
    // the chosen scene does not reach stays in the list but hangs under no root.
    Result<void> ReadNodes(Model& model) const {
        const size_t count = g_.nodes.size();
        model.nodes.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const tinygltf::Node& n = g_.nodes[i];
            ModelNode& out = model.nodes[i];
            const std::string at = "node " + std::to_string(i);
            out.name = n.name.empty() ? "Node" + std::to_string(i) : n.name;
            if (out.name.find('/') != std::string::npos)
                return Fail(at + " is named '" + out.name + "'; a '/' would break scene paths");
            if (n.mesh >= 0 && static_cast<size_t>(n.mesh) >= model.meshes.size())
                return Fail(at + " names mesh " + std::to_string(n.mesh) + ", which is not in the file");
            out.mesh = n.mesh;
            if (Result<void> r = Place(n, out, at); !r) return r;
        }
        for (size_t i = 0; i < count; ++i) {
            for (int c : g_.nodes[i].children) {
                const std::string at = "node " + std::to_string(i);
                if (c < 0 || static_cast<size_t>(c) >= count)
                    return Fail(at + " has child " + std::to_string(c) + ", which is not in the file");
                // A child listed twice fails here as well, since its first listing has set the
                // parent. A node naming itself needs its own test because its parent may still be
                // unset.
                if (model.nodes[static_cast<size_t>(c)].parent >= 0 || static_cast<size_t>(c) == i)
                    return Fail("node " + std::to_string(c) + " has more than one parent");
                model.nodes[static_cast<size_t>(c)].parent = static_cast<int>(i);
                model.nodes[i].children.push_back(c);
            }
        }
        if (!g_.scenes.empty()) {
            // With no default named, the first scene is used. A file without scenes takes the
            // nodes that have no parent as roots.
            const int scene = g_.defaultScene >= 0 ? g_.defaultScene : 0;
            if (static_cast<size_t>(scene) >= g_.scenes.size())
                return Fail("the default scene " + std::to_string(scene) + " is not in the file");
            for (int r : g_.scenes[static_cast<size_t>(scene)].nodes) {
                if (r < 0 || static_cast<size_t>(r) >= count)
                    return Fail("the scene names node " + std::to_string(r) + ", which is not in the file");
                // A node with a parent could lie on a loop, and the walks from the roots rely on
                // starting outside one.
                if (model.nodes[static_cast<size_t>(r)].parent >= 0)
                    return Fail("the scene's node " + std::to_string(r) + " is the child of another node");
                model.roots.push_back(r);
            }
        } else {
            for (size_t i = 0; i < count; ++i) {
                if (model.nodes[i].parent < 0) model.roots.push_back(static_cast<int>(i));
            }
        }
        // Each node has one parent, so a loop can only close where no root reaches it; walking down
        // from the roots keeps the tree finite whatever the file says.
        for (int r : model.roots) {
            if (Result<void> d = CheckDepth(model, r, 0); !d) return d;
        }
        return {};
    }

    // Each "<name>_far" mesh stands in for the mesh "<name>" of the same file.
    static Result<void> PairFarMeshes(Model& model) {
        for (size_t i = 0; i < model.meshes.size(); ++i) {
            const std::string& name = model.meshes[i].name;
            // A mesh named by the suffix alone stays an ordinary mesh, as no name would be left
            // for the near one.
            if (name.size() <= kFarMeshSuffix.size() || !name.ends_with(kFarMeshSuffix)) continue;
            const std::string near = name.substr(0, name.size() - kFarMeshSuffix.size());
            const auto it = std::find_if(model.meshes.begin(), model.meshes.end(),
                                         [&](const ModelMesh& m) { return m.name == near; });
            const std::string at = "mesh " + std::to_string(i) + " '" + name + "'";
            if (it == model.meshes.end())
                return Fail(at + " is the far version of a mesh '" + near + "' the file does not have");
            if (it->farMesh >= 0) return Fail(at + " is a second far version of the mesh '" + near + "'");
            it->farMesh = static_cast<int>(i);
            // The model keeps the largest detail that its far meshes leave out; the value on a
            // mesh that is not a far version does not count.
            model.droppedDetail = std::max(model.droppedDetail, model.meshes[i].droppedDetail);
        }
        return {};
    }

    // The box round the meshes the nodes draw, placed as the nodes stand at rest, and its size in
    // each mesh's own units.
    static void MeasureAtRest(Model& model) {
        // Starting inside out lets the first vertex set both corners, and leaves hi below lo when
        // nothing is drawn, which the radius below tests for.
        glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        std::vector<float> scaleOfMesh(model.meshes.size(), 0.0f);
        // Nodes still to visit, each with its parent's full placement; the order of visits does
        // not affect the box.
        std::vector<std::pair<int, glm::mat4>> open;
        for (int r : model.roots) open.emplace_back(r, glm::mat4(1.0f));
        while (!open.empty()) {
            const auto [index, parent] = open.back();
            open.pop_back();
            const ModelNode& n = model.nodes[static_cast<size_t>(index)];
            const glm::mat4 placed = parent * glm::translate(glm::mat4(1.0f), n.position) *
                                     glm::mat4_cast(n.rotation) * glm::scale(glm::mat4(1.0f), n.scale);
            if (n.mesh >= 0) {
                float& scale = scaleOfMesh[static_cast<size_t>(n.mesh)];
                // 0 marks a mesh not yet met. One drawn by several nodes keeps the scale of the
                // first visited, measured along its y axis.
                if (scale == 0.0f) scale = glm::length(glm::vec3(placed[1]));
                for (const MeshPart& part : model.meshes[static_cast<size_t>(n.mesh)].parts) {
                    for (const MeshVertex& v : part.data.vertices) {
                        const glm::vec3 p(placed * glm::vec4(v.position, 1.0f));
                        lo = glm::min(lo, p);
                        hi = glm::max(hi, p);
                    }
                }
            }
            for (int c : n.children) open.emplace_back(c, placed);
        }
        // Half the box's diagonal: a box of 2 by 2 by 1 has a diagonal of 3, so the radius is 1.5.
        // With no vertices it is 0.
        model.radius = hi.x >= lo.x ? 0.5f * glm::length(hi - lo) : 0.0f;
        for (size_t m = 0; m < model.meshes.size(); ++m) {
            // A mesh that no node draws, such as a far version found by name alone, has no scale
            // and takes 1, which also avoids a division by zero. A radius of 1.5 at scale 2 gives
            // a modelRadius of 0.75.
            const float scale = scaleOfMesh[m] > 0.0f ? scaleOfMesh[m] : 1.0f;
            model.meshes[m].modelRadius = model.radius / scale;
            model.meshes[m].modelDetail = model.droppedDetail / scale;
        }
    }

    Result<void> CheckDepth(const Model& model, int node, int depth) const {
        if (depth > kMaxNodeDepth) return Fail("nodes nest deeper than " + std::to_string(kMaxNodeDepth));
        for (int c : model.nodes[static_cast<size_t>(node)].children) {
            if (Result<void> d = CheckDepth(model, c, depth + 1); !d) return d;
        }
        return {};
    }

    const tinygltf::Model& g_;
    const std::string& name_;
    GlbImages images_;
};

}  // namespace

// The same `images` value must steer both the loader and Reader: Reader expects decoded pixels
// unless the mode is Encoded, and the loader leaves them out just then. The callbacks have to be
// set before the load, since that is when tinygltf would follow a URI.
Result<Model> ReadGlb(const std::vector<uint8_t>& bytes, const std::string& name, GlbImages images) {
    // The length is tested first so that memcmp has bytes to read; 12 is the size of a binary glTF
    // header.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "glTF", 4) != 0)
        return Fail("not a glTF binary (it does not start with 'glTF')");
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&NoFile, &SamePath, &NoRead, &NoWrite, nullptr});
    if (images == GlbImages::Encoded) loader.SetImageLoader(&KeepEncoded, nullptr);
    tinygltf::Model gltf;
    std::string error, warning;
    if (!loader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(),
                                     static_cast<unsigned>(bytes.size()))) {
        // The warning stands in when the loader fails without an error text. Trailing breaks are
        // cut and inner ones become spaces, so the message fits on one line.
        std::string problem = error.empty() ? warning : error;
        while (!problem.empty() && (problem.back() == '\n' || problem.back() == ' ')) problem.pop_back();
        std::replace(problem.begin(), problem.end(), '\n', ' ');
        return Fail(problem.empty() ? std::string("not a glTF 2.0 file") : problem);
    }
    // The parsed document dies on return, which is fine because the Model does not point into it.
    return Reader(gltf, name, images).Read();
}

// Reads the file whole and passes it to ReadGlb, putting the model's name and path before whatever
// message comes back, as ReadGlb does not know the path.
Result<Model> LoadModelFile(const std::filesystem::path& file, const std::string& name, GlbImages images) {
    const std::string label = "model '" + name + "' (" + file.string() + "): ";
    std::error_code ec;
    // The overload with an error code reports a missing file through the Result instead of
    // throwing. The size is checked before the buffer of that size is allocated.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return Fail(label + "cannot read the file (" + ec.message() + ")");
    if (size > kMaxFileBytes) return Fail(label + "the file is too large for a model");
    std::ifstream in(file, std::ios::binary);
    // Read at once, not byte by byte through a stream iterator; a file cut or grown since its size was
    // taken reads short or leaves bytes behind, and is refused.
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    const bool whole =
        in.gcount() == static_cast<std::streamsize>(size) && in.peek() == std::char_traits<char>::eof();
    if (in.bad() || !whole) return Fail(label + "cannot read the file");
    Result<Model> model = ReadGlb(bytes, name, images);
    if (!model) return Fail(label + model.error());
    return model;
}

}  // namespace engine

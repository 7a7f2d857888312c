#pragma once

// Engine-internal: the renderer's GL objects.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

// The GL objects the renderer's parts all make the same way: 2D textures, and vertex arrays
// fed from interleaved float records. Every call needs a current GL context.
namespace cw::render {

enum class Texels {
    Rgba8,
    Red8,  // one channel, sampled as red (the font atlas)
    // 16-bit depth, compared in the shader through a sampler2DShadow: steps of millimetres
    // across the light's box, at half the memory of 24 bits (8 MB for a 2048 map).
    ShadowDepth,
};
// LinearMipmapped blends the two nearest mip levels; LinearNearestMip reads only the nearer one.
enum class Sampling { Nearest, Linear, LinearMipmapped, LinearNearestMip };

// A new 2D texture from tightly packed rows of `pixels`, or uninitialised when `pixels` is
// null. Clamped to its edge unless `repeat`. Leaves no texture bound.
std::uint32_t MakeTexture(Texels texels, int width, int height, const void* pixels,
                          Sampling sampling, bool repeat = false);

// A vertex array object with its vertex buffer and, for indexed drawing, its index buffer.
struct VertexBuffers {
    std::uint32_t vao = 0;
    std::uint32_t vbo = 0;
    std::uint32_t ebo = 0;  // 0 when not indexed
};

// Makes the objects and leaves the vertex array bound, with the index buffer attached to it, so
// that the attributes and index data that follow belong to it.
VertexBuffers MakeVertexBuffers(bool indexed);
// Deletes what `buffers` holds (zeros are skipped) and zeroes it.
void DestroyVertexBuffers(VertexBuffers& buffers);

// One float attribute of an interleaved record: `components` floats `offset` bytes in.
struct Attribute {
    std::uint32_t location;
    int components;
    std::size_t offset;
};

// Points the bound vertex array's `attributes` at records of `stride` bytes in `buffer`, the
// first one `base` bytes in. Per-instance attributes advance once per instance drawn.
void BindAttributes(std::uint32_t buffer, std::size_t stride, std::span<const Attribute> attributes,
                    std::size_t base = 0, bool perInstance = false);

enum class BufferKind { Vertex, Index };
enum class Usage { Static, Stream };  // set once, or replaced every frame

// Replaces a buffer's contents. An index buffer binds to the bound vertex array: bind that first.
void Upload(BufferKind kind, std::uint32_t buffer, const void* data, std::size_t bytes,
            Usage usage);
template <class Records>
void Upload(BufferKind kind, std::uint32_t buffer, const Records& records, Usage usage) {
    Upload(kind, buffer, std::data(records), std::size(records) * sizeof(*std::data(records)),
           usage);
}

}  // namespace cw::render

/*
 * Splits a quad into two triangles that share the edge between corners 1 and 2.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::drawQuad(const Texture2D* texture, const Vertex quad[4], BlendFunc blend) {
    const Vertex tris[6] = {quad[0], quad[1], quad[2], quad[2], quad[1], quad[3]};
    drawTriangles(texture, tris, 6, blend);
}

}  // namespace engine

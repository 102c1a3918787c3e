/*
 * Reduces a sprite to six vertices for drawTriangles: its box is laid out by the world transform,
 * cut to a part if one is given, then split in two, and a backend can take over by overriding
 * drawSprite, drawQuadPart or drawQuad.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::drawQuad(const Texture2D* texture, const Vertex quad[4], BlendFunc blend) {
    // The triangles share the bottom-right to top-left diagonal and wind the same way.
    const Vertex tris[6] = {quad[0], quad[1], quad[2], quad[2], quad[1], quad[3]};
    drawTriangles(texture, tris, 6, blend);
}

void quadPartCorners(const Vertex quad[4], const QuadPart& part, Vertex out[4]) {
    const Vertex& a = quad[0];
    const Vec2 right = quad[1].position - a.position, up = quad[2].position - a.position;
    const float ru = quad[1].u - a.u, rv = quad[1].v - a.v, uu = quad[2].u - a.u, uv = quad[2].v - a.v;
    // Steps from quad[0] along two edges, so quad[3] is never read and quad[0]'s colour goes to
    // all corners; a bottom edge from x = 10 to 30 gives 15 at s = 0.25.
    const auto at = [&](float s, float t) {
        return Vertex{a.position + right * s + up * t, a.color, a.u + ru * s + uu * t, a.v + rv * s + uv * t};
    };
    out[0] = at(part.s0, part.t0);
    out[1] = at(part.s1, part.t0);
    out[2] = at(part.s0, part.t1);
    out[3] = at(part.s1, part.t1);
}

void Renderer::drawQuadPart(const Texture2D* texture, const Vertex quad[4], const QuadPart& /*exact*/,
                            const QuadPart& padded, BlendFunc blend) {
    Vertex part[4];
    quadPartCorners(quad, padded, part);
    drawQuad(texture, part, blend);
}

void SpriteQuad::corners(const AffineTransform& world, Vertex out[4]) const {
    // y runs up while v runs down, so the y0 corners take vBottom.
    out[0] = {world.apply({x0, y0}), color, u0, vBottom};
    out[1] = {world.apply({x1, y0}), color, u1, vBottom};
    out[2] = {world.apply({x0, y1}), color, u0, vTop};
    out[3] = {world.apply({x1, y1}), color, u1, vTop};
}

void Renderer::drawSprite(const Texture2D* texture, const AffineTransform& world, const SpriteQuad& quad,
                          const QuadPart* exact, const QuadPart* padded, BlendFunc blend) {
    Vertex corners[4];
    quad.corners(world, corners);
    // If either pointer is null, the whole quad is drawn.
    if (exact && padded)
        drawQuadPart(texture, corners, *exact, *padded, blend);
    else
        drawQuad(texture, corners, blend);
}

}  // namespace engine

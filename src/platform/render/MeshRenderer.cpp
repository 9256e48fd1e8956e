/*
 * Keeps a mesh in local units and draws it from a tiled form built on demand. SetMesh only marks
 * that form stale; drawnMesh rebuilds it when next asked, and Draw passes its visible chunks to
 * the batcher.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/DrawBatcher.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"

namespace hr {

HR_REGISTER_COMPONENT(MeshRenderer, Renderer) {
  t.Field("texture", &MeshRenderer::texture);
  t.Field("color", &MeshRenderer::color);
}

void MeshRenderer::SetMesh(std::vector<Vector2> localPositions, std::vector<Vector2> uvs, std::vector<int> indices) {
  positions_ = std::move(localPositions);
  uvs_ = std::move(uvs);
  indices_ = std::move(indices);
  // A uv count that doesn't match the positions discards the uvs, and zeros take their place.
  if (uvs_.size() != positions_.size()) uvs_.assign(positions_.size(), Vector2());
  dirty_ = true;
}

const TiledMesh& MeshRenderer::drawnMesh() {
  // Only gaining or losing a texture forces a rebuild; swapping one for another keeps the built
  // form.
  if (dirty_ || builtTextured_ != (texture != nullptr)) {
    builtTextured_ = texture != nullptr;
    dirty_ = false;
    drawn_.Build(positions_, uvs_, indices_, builtTextured_);
  }
  return drawn_;
}

void MeshRenderer::Draw(DrawBatcher& out) {
  const TiledMesh& m = drawnMesh();
  if (m.empty()) return;
  const Affine2 model = LocalToWorld(transform());
  if (!out.InView(model, m.min, m.max)) return;
  out.SetModel(model);
  const TextureId tex = texture ? texture->texture() : 0;
  const Color32 c = ToColor32(color);
  const bool single = m.chunks.size() == 1;
  for (const TiledMesh::Chunk& k : m.chunks) {
    // This test uses the model map set above. A single chunk skips it, as the whole mesh has
    // already passed.
    if (!single && !out.InView(k.min, k.max)) continue;
    out.AddInView(tex, std::span(m.positions).subspan(static_cast<size_t>(k.firstVertex), static_cast<size_t>(k.vertexCount)),
                  std::span(m.uvs).subspan(static_cast<size_t>(k.firstVertex), static_cast<size_t>(k.vertexCount)), c,
                  std::span(m.indices).subspan(static_cast<size_t>(k.firstIndex), static_cast<size_t>(k.indexCount)));
  }
}

}  // namespace hr

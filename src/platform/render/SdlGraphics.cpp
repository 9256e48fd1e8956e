#include "platform/render/SdlGraphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/PngWriter.h"

namespace hr {
namespace {
struct RegisterOffscreen {
  RegisterOffscreen() {
    Engine::RegisterModule([](Engine& e) -> std::unique_ptr<EngineModule> {
      if (!e.config().headless) return nullptr;  // the window provides the windowed one
      return std::make_unique<SdlGraphics>(true);
    });
  }
} registerOffscreen;

constexpr Color kNoCameraColor{0.09f, 0.11f, 0.14f, 1};

// SDL 2.26's software rasteriser multiplies a corner's texel coordinate by the triangle's area
// in its fixed-point units (8 per square pixel) in a 32-bit int; past 2^31 the lookup wraps and
// the picture shears, repeats or leaves holes. Pieces stay under half that product.
constexpr double kTexelAreaBudget = 1 << 30;
// 4^8 pieces: enough for a triangle far larger than any screen over a 4096-texel picture.
constexpr int kMaxSplits = 8;

// How many times a triangle must be quartered so its pieces fit the budget; `texels` is the
// picture's larger side.
int SplitsNeeded(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texels) {
  const double ux = a.position.x, uy = a.position.y;
  double area = std::abs((b.position.x - ux) * (c.position.y - uy) - (b.position.y - uy) * (c.position.x - ux)) / 2;
  double product = 8 * area * (texels + 1);
  int splits = 0;
  for (; product > kTexelAreaBudget && splits < kMaxSplits; ++splits) product /= 4;
  return splits;
}

uint8_t Mean(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a + b + 1) / 2); }

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
          {Mean(a.color.r, b.color.r), Mean(a.color.g, b.color.g), Mean(a.color.b, b.color.b), Mean(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// A picture rectangle copied whole: the texels shown and the SDL pixels they cover.
struct PictureCopy {
  SDL_Rect src, dst;
  SDL_RendererFlip flip;
  SDL_Color color;
};

// SDL 2.26's software renderer copies through temporary surfaces whenever a picture is scaled
// (blended and filtered: one of the source rectangle's size and one of the destination's) or
// mirrored (the destination's size, twice). A screen-sized one costs megabytes on top of the
// textures, so a scaled copy needing more than this is made in bands of texel rows, and a
// mirrored one (or a band of one row still too large) goes to the triangle filler, which needs
// none. Bytes.
constexpr int64_t kMaxCopyTemporary = 1 << 20;

int64_t CopyTemporaryBytes(const PictureCopy& c) {
  const int64_t src = int64_t{c.src.w} * c.src.h * 4, dst = int64_t{c.dst.w} * c.dst.h * 4;
  if (c.flip != SDL_FLIP_NONE) return src + 2 * dst;
  return c.dst.w != c.src.w || c.dst.h != c.src.h ? src + dst : 0;
}

// Texel rows per band of an unmirrored copy so that each band's temporaries fit the limit; 0
// when even one row does not.
int BandRows(const PictureCopy& c) {
  if (c.flip != SDL_FLIP_NONE || c.src.h <= 0) return 0;
  const double dstRowsPerTexel = std::ceil(static_cast<double>(c.dst.h) / c.src.h) + 1;
  const double perRow = 4.0 * c.src.w + 4.0 * c.dst.w * dstRowsPerTexel;
  return static_cast<int>(std::min<double>(c.src.h, std::floor(static_cast<double>(kMaxCopyTemporary) / perRow)));
}

// Fills `out` when triangles tri[0..2] and tri[3..5] make an axis-aligned rectangle of one
// colour showing a texel-aligned part of a `texW` x `texH` picture (any corner order, either
// diagonal, mirrored or not) that SDL can copy without a large temporary surface; false
// otherwise.
bool QuadCopy(const SDL_Vertex* v, int count, const int* tri, int texW, int texH, PictureCopy& out) {
  for (int i = 0; i < 6; ++i)
    if (tri[i] < 0 || tri[i] >= count) return false;
  // p: the first triangle's corner the second lacks; q: the reverse; the rest: the shared edge.
  auto in = [](int k, const int* t) { return k == t[0] || k == t[1] || k == t[2]; };
  int p = -1, q = -1, shared[2], ns = 0;
  for (int i = 0; i < 3; ++i) {
    if (!in(tri[i], tri + 3)) {
      if (p >= 0) return false;
      p = tri[i];
    } else if (ns < 2) {
      shared[ns++] = tri[i];
    } else {
      return false;
    }
    if (!in(tri[3 + i], tri)) {
      if (q >= 0) return false;
      q = tri[3 + i];
    }
  }
  if (ns != 2 || p < 0 || q < 0 || shared[0] == shared[1]) return false;
  // The shared edge must be the diagonal: p lines up with one end across and the other down,
  // q the other way round. Within 1/256 px or 1/256 texel counts as lined up.
  constexpr float kTol = 1.0f / 256;
  const SDL_Vertex &P = v[p], &Q = v[q];
  const SDL_Vertex* A = &v[shared[0]];
  const SDL_Vertex* B = &v[shared[1]];
  auto near = [](float x, float y, float tol) { return std::abs(x - y) <= tol; };
  if (!near(P.position.x, A->position.x, kTol)) std::swap(A, B);
  const float tu = kTol / static_cast<float>(texW), tv = kTol / static_cast<float>(texH);
  if (!near(P.position.x, A->position.x, kTol) || !near(P.position.y, B->position.y, kTol) ||
      !near(Q.position.x, B->position.x, kTol) || !near(Q.position.y, A->position.y, kTol) ||
      !near(P.tex_coord.x, A->tex_coord.x, tu) || !near(P.tex_coord.y, B->tex_coord.y, tv) ||
      !near(Q.tex_coord.x, B->tex_coord.x, tu) || !near(Q.tex_coord.y, A->tex_coord.y, tv))
    return false;
  auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  if (!same(P.color, Q.color) || !same(P.color, A->color) || !same(P.color, B->color)) return false;
  // P and Q are opposite corners: left, right, top and bottom edges and the texels there.
  const bool pLeft = P.position.x < Q.position.x, pTop = P.position.y < Q.position.y;
  const SDL_Vertex& L = pLeft ? P : Q;
  const SDL_Vertex& R = pLeft ? Q : P;
  const SDL_Vertex& T = pTop ? P : Q;
  const SDL_Vertex& D = pTop ? Q : P;
  // Past this the pixel arithmetic leaves int range; the triangle path cuts such pictures.
  constexpr float kFar = 1 << 24;
  if (!(std::abs(L.position.x) < kFar && std::abs(R.position.x) < kFar && std::abs(T.position.y) < kFar &&
        std::abs(D.position.y) < kFar))
    return false;
  auto texel = [](float uv, int size, int& edge) {
    const float t = uv * static_cast<float>(size);
    edge = static_cast<int>(std::lround(t));
    return uv >= 0 && uv <= 1 && std::abs(t - static_cast<float>(edge)) <= kTol;
  };
  int u0, u1, v0, v1;
  if (!texel(L.tex_coord.x, texW, u0) || !texel(R.tex_coord.x, texW, u1) || !texel(T.tex_coord.y, texH, v0) ||
      !texel(D.tex_coord.y, texH, v1) || u0 == u1 || v0 == v1)
    return false;
  out.src = {std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)};
  // Pixel edges as SDL's software triangle filler takes them: it cuts every corner's position to
  // a whole pixel (towards zero) and covers the pixel centres between, so a copy and the
  // triangles beside it meet without a gap or an overlap. Rounding to the nearest centre instead
  // left a one-pixel crack wherever a triangle's edge lay in the right half of a pixel.
  auto edge = [](float x) { return static_cast<int>(x); };
  const int x0 = edge(L.position.x), y0 = edge(T.position.y);
  out.dst = {x0, y0, edge(R.position.x) - x0, edge(D.position.y) - y0};
  out.flip = static_cast<SDL_RendererFlip>((u0 > u1 ? SDL_FLIP_HORIZONTAL : 0) | (v0 > v1 ? SDL_FLIP_VERTICAL : 0));
  out.color = P.color;
  return CopyTemporaryBytes(out) <= kMaxCopyTemporary || BandRows(out) > 0;
}

void CopyOnce(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, SDL_RendererFlip flip) {
  const SDL_FRect to{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                     static_cast<float>(dst.h)};
  const int rc = flip ? SDL_RenderCopyExF(r, tex, &src, &to, 0, nullptr, flip) : SDL_RenderCopyF(r, tex, &src, &to);
  if (rc != 0) Log::Error(std::string("DrawTriangles: ") + SDL_GetError());
}

void CopyPicture(SDL_Renderer* r, SDL_Texture* tex, const PictureCopy& c) {
  if (c.dst.w <= 0 || c.dst.h <= 0) return;  // covers no pixel centre
  // The copy takes the modulation when queued; the software triangle filler ignores it, so it
  // need not be put back.
  SDL_SetTextureColorMod(tex, c.color.r, c.color.g, c.color.b);
  SDL_SetTextureAlphaMod(tex, c.color.a);
  if (CopyTemporaryBytes(c) <= kMaxCopyTemporary) {
    CopyOnce(r, tex, c.src, c.dst, c.flip);
    return;
  }
  // Bands of whole texel rows; a row's edge lands on the same pixel for both bands beside it,
  // so they meet without a gap or an overlap.
  const int rows = std::max(1, BandRows(c));
  auto edge = [&](int texel) {
    return c.dst.y + static_cast<int>(std::lround(static_cast<double>(texel) * c.dst.h / c.src.h));
  };
  for (int t0 = 0; t0 < c.src.h; t0 += rows) {
    const int t1 = std::min(c.src.h, t0 + rows), y0 = edge(t0), y1 = edge(t1);
    if (y1 > y0) CopyOnce(r, tex, {c.src.x, c.src.y + t0, c.src.w, t1 - t0}, {c.dst.x, y0, c.dst.w, y1 - y0}, c.flip);
  }
}

void Geometry(SDL_Renderer* r, SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  if (ni > 0 && SDL_RenderGeometry(r, tex, v, nv, idx, ni) != 0)
    Log::Error(std::string("DrawTriangles: ") + SDL_GetError());
}
}  // namespace

SdlGraphics::PixelKey SdlGraphics::PixelKey::Of(int w, int h, const uint8_t* rgba) {
  // Two differently seeded multiply-rotate lanes over 8-byte words: 128 bits, so a clash
  // between two different pictures is not a practical concern.
  PixelKey k{w, h, 0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full};
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  auto round = [](uint64_t acc, uint64_t word, uint64_t prime, int rot) {
    acc ^= word * 0x87c37b91114253d5ull;
    acc = (acc << rot) | (acc >> (64 - rot));
    return acc * prime;
  };
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, rgba + i, 8);
    k.a = round(k.a, word, 0x4cf5ad432745937full, 31);
    k.b = round(k.b, word ^ i, 0x52dce729da3ed7b5ull, 27);
  }
  for (; i < n; ++i) {
    k.a = round(k.a, rgba[i], 0x4cf5ad432745937full, 31);
    k.b = round(k.b, rgba[i] ^ i, 0x52dce729da3ed7b5ull, 27);
  }
  return k;
}

SdlGraphics::SdlGraphics(bool offscreen) {
  if (offscreen) CreateOffscreen();
}

SdlGraphics::~SdlGraphics() { Shutdown(); }

void SdlGraphics::CreateOffscreen() {
  // Made when first needed (a texture or a screenshot): a run that never fills pixels does not
  // pay for clearing 3.5 MB at start-up.
  offscreen_ = true;
  softwareRaster_ = true;
}

bool SdlGraphics::EnsureTarget() {
  if (renderer_) return true;
  if (!offscreen_ || offscreenFailed_) return false;
  offscreenFailed_ = true;  // until it is made
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, kOffscreenWidth, kOffscreenHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    Log::Error(std::string("off-screen surface: ") + SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("off-screen renderer: ") + SDL_GetError());
    return false;
  }
  ownsRenderer_ = true;
  offscreenFailed_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

void SdlGraphics::Attach(SDL_Renderer* r) {
  renderer_ = r;
  ownsRenderer_ = false;
  SDL_RendererInfo info{};
  softwareRaster_ = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (r) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

void SdlGraphics::Shutdown() {
  for (auto& [id, t] : textures_)
    if (!t.shared) SDL_DestroyTexture(t.sdl);
  for (auto& [key, t] : shared_) SDL_DestroyTexture(t.sdl);
  textures_.clear();
  shared_.clear();
  for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
  retired_.clear();
  commands_.clear();
  if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  ownsRenderer_ = false;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  offscreen_ = false;
}

int SdlGraphics::width() const {
  if (offscreen_) return kOffscreenWidth;
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w > 0 ? w : kOffscreenWidth;
}

int SdlGraphics::height() const {
  if (offscreen_) return kOffscreenHeight;
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h > 0 ? h : kOffscreenHeight;
}

SDL_Texture* SdlGraphics::MakeTexture(int w, int h, const uint8_t* rgba) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) {
    Log::Error(std::string("texture ") + std::to_string(w) + "x" + std::to_string(h) + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  if (rgba) SDL_UpdateTexture(t, nullptr, rgba, w * 4);
  return t;
}

TextureId SdlGraphics::CreateTexture(int w, int h, const uint8_t* rgba) {
  if (w <= 0 || h <= 0 || !EnsureTarget()) return 0;
  // Equal pixels share one texture (a title drawn ten times for its rim and shadow).
  Texture entry{nullptr, w, h, {}, false};
  if (rgba) {
    entry.key = PixelKey::Of(w, h, rgba);
    auto found = shared_.find(entry.key);
    if (found != shared_.end()) {
      ++found->second.users;
      entry.sdl = found->second.sdl;
      entry.shared = true;
    }
  }
  if (!entry.sdl) {
    entry.sdl = MakeTexture(w, h, rgba);
    if (!entry.sdl) return 0;
    if (rgba) {
      shared_[entry.key] = {entry.sdl, 1};
      entry.shared = true;
    }
  }
  TextureId id = nextTexture_++;
  textures_[id] = entry;
  return id;
}

bool SdlGraphics::LeaveShare(Texture& t) {
  if (!t.shared) return true;
  t.shared = false;
  auto it = shared_.find(t.key);
  if (--it->second.users > 0) return false;
  shared_.erase(it);
  return true;
}

void SdlGraphics::UpdateTexture(TextureId id, const uint8_t* rgba) {
  auto it = textures_.find(id);
  if (it == textures_.end() || !rgba) return;
  Texture& t = it->second;
  if (!LeaveShare(t)) {
    // Others still show the old pixels: this one gets a texture of its own.
    SDL_Texture* own = MakeTexture(t.width, t.height, nullptr);
    if (!own) {
      ++shared_.at(t.key).users;
      t.shared = true;
      return;
    }
    t.sdl = own;
  }
  SDL_UpdateTexture(t.sdl, nullptr, rgba, t.width * 4);
}

void SdlGraphics::DestroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  SDL_Texture* sdl = it->second.sdl;
  const bool unused = LeaveShare(it->second);
  textures_.erase(it);
  if (!unused) return;
  // The recorded frame may still draw it: freed when the next frame starts.
  if (recording()) retired_.push_back(sdl);
  else SDL_DestroyTexture(sdl);
}

Vector2 SdlGraphics::TextureSize(TextureId id) const {
  auto it = textures_.find(id);
  if (it == textures_.end()) return {};
  return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

SDL_Texture* SdlGraphics::Lookup(TextureId id) const {
  if (!id) return nullptr;
  auto it = textures_.find(id);
  return it != textures_.end() ? it->second.sdl : nullptr;  // an unknown id draws as none (plain colour)
}

void SdlGraphics::DrawTriangles(TextureId texture, std::span<const ScreenVertex> vertices,
                                std::span<const int> indices) {
  if (!HasTarget() || vertices.empty() || indices.size() < 3) return;
  ++drawCalls_;
  const float h = static_cast<float>(height());
  const size_t n = indices.size() - indices.size() % 3;
  if (!recording()) {  // drawn at once: the buffers hold this call only
    frameVertices_.clear();
    frameIndices_.clear();
  }
  const size_t first = frameVertices_.size(), firstIndex = frameIndices_.size();
  frameVertices_.resize(first + vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const ScreenVertex& v = vertices[i];
    frameVertices_[first + i] = {
        {v.position.x, h - v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
  }
  AppendTriangles(frameVertices_, first, indices.first(n), texture, frameIndices_);
  Command cmd;
  cmd.kind = Command::Kind::Draw;
  cmd.texture = Lookup(texture);
  cmd.firstVertex = first;
  cmd.vertexCount = frameVertices_.size() - first;
  cmd.firstIndex = firstIndex;
  cmd.indexCount = frameIndices_.size() - firstIndex;
  Emit(cmd);
}

void SdlGraphics::AppendTriangles(std::vector<SDL_Vertex>& verts, size_t first, std::span<const int> indices,
                                  TextureId texture, std::vector<int>& out) {
  auto tex = softwareRaster_ && texture ? textures_.find(texture) : textures_.end();
  if (tex == textures_.end()) {
    out.insert(out.end(), indices.begin(), indices.end());
    return;
  }
  const int texels = std::max(tex->second.width, tex->second.height);
  const int count = static_cast<int>(verts.size() - first);
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    const bool valid = a >= 0 && b >= 0 && c >= 0 && a < count && b < count && c < count;
    // A corner out of range goes to SDL as it stands, which refuses the call and says why.
    const int splits = valid ? SplitsNeeded(verts[first + a], verts[first + b], verts[first + c], texels) : 0;
    if (splits == 0) {
      out.insert(out.end(), {a, b, c});
      continue;
    }
    // A rectangle is copied whole when drawn, which has no such limit: it stays in one piece.
    PictureCopy copy;
    if (t + 5 < indices.size() &&
        QuadCopy(verts.data() + first, count, &indices[t], tex->second.width, tex->second.height, copy)) {
      out.insert(out.end(), &indices[t], &indices[t] + 6);
      t += 3;
      continue;
    }
    Split(verts, first, a, b, c, splits, out);
  }
}

void SdlGraphics::Split(std::vector<SDL_Vertex>& verts, size_t first, int a, int b, int c, int splits,
                        std::vector<int>& out) {
  const SDL_FPoint& pa = verts[first + a].position;
  const SDL_FPoint& pb = verts[first + b].position;
  const SDL_FPoint& pc = verts[first + c].position;
  if (std::max({pa.x, pb.x, pc.x}) < 0 || std::max({pa.y, pb.y, pc.y}) < 0 ||
      std::min({pa.x, pb.x, pc.x}) > static_cast<float>(width()) ||
      std::min({pa.y, pb.y, pc.y}) > static_cast<float>(height()))
    return;  // draws nothing on the target
  if (splits == 0) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  // Corners keep their order in every piece, so the winding stays the same.
  const int ab = static_cast<int>(verts.size() - first);
  verts.push_back(Midpoint(verts[first + a], verts[first + b]));
  verts.push_back(Midpoint(verts[first + b], verts[first + c]));
  verts.push_back(Midpoint(verts[first + c], verts[first + a]));
  const int bc = ab + 1, ca = ab + 2;
  Split(verts, first, a, ab, ca, splits - 1, out);
  Split(verts, first, ab, b, bc, splits - 1, out);
  Split(verts, first, ca, bc, c, splits - 1, out);
  Split(verts, first, ab, bc, ca, splits - 1, out);
}

void SdlGraphics::Emit(const Command& cmd) {
  if (recording()) commands_.push_back(cmd);
  else Run(cmd);
}

void SdlGraphics::Run(const Command& cmd) {
  switch (cmd.kind) {
    case Command::Kind::Clear:
      SDL_SetRenderDrawColor(renderer_, cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
      SDL_RenderClear(renderer_);
      break;
    case Command::Kind::Clip: {
      SDL_Rect r{cmd.clipX, cmd.clipY, cmd.clipW, cmd.clipH};
      SDL_RenderSetClipRect(renderer_, &r);
      break;
    }
    case Command::Kind::NoClip:
      SDL_RenderSetClipRect(renderer_, nullptr);
      break;
    case Command::Kind::Draw:
      RunTriangles(cmd);
      break;
  }
}

void SdlGraphics::RunTriangles(const Command& cmd) {
  const SDL_Vertex* v = frameVertices_.data() + cmd.firstVertex;
  const int* idx = frameIndices_.data() + cmd.firstIndex;
  const int nv = static_cast<int>(cmd.vertexCount), ni = static_cast<int>(cmd.indexCount);
  int w = 0, h = 0;
  const bool copies =
      softwareRaster_ && cmd.texture && SDL_QueryTexture(cmd.texture, nullptr, nullptr, &w, &h) == 0;
  int pending = 0;  // first index not yet drawn
  for (int t = 0; copies && t + 5 < ni; t += 3) {
    PictureCopy copy;
    if (!QuadCopy(v, nv, idx + t, w, h, copy)) continue;
    Geometry(renderer_, cmd.texture, v, nv, idx + pending, t - pending);  // what lies under it first
    CopyPicture(renderer_, cmd.texture, copy);
    t += 3;
    pending = t + 3;
  }
  Geometry(renderer_, cmd.texture, v, nv, idx + pending, ni - pending);
}

void SdlGraphics::SetClip(float x, float y, float w, float h) {
  if (!HasTarget()) return;
  // Pixel edges: round outward so a clip on fractional positions never hides a covered pixel.
  int x0 = static_cast<int>(std::floor(x)), x1 = static_cast<int>(std::ceil(x + std::max(w, 0.0f)));
  int y0 = static_cast<int>(std::floor(y)), y1 = static_cast<int>(std::ceil(y + std::max(h, 0.0f)));
  Command cmd;
  cmd.kind = Command::Kind::Clip;
  cmd.clipX = x0, cmd.clipY = height() - y1, cmd.clipW = x1 - x0, cmd.clipH = y1 - y0;
  Emit(cmd);
}

void SdlGraphics::ClearClip() {
  if (!HasTarget()) return;
  Command cmd;
  cmd.kind = Command::Kind::NoClip;
  Emit(cmd);
}

void SdlGraphics::DrawFrame() {
  if (!HasTarget()) return;
  drawCalls_ = 0;
  if (recording()) {
    commands_.clear();
    frameVertices_.clear();
    frameIndices_.clear();
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
    replayed_ = false;
  }
  ClearClip();
  Camera* cam = Camera::Main();
  Color32 c = ToColor32(cam ? cam->backgroundColor : kNoCameraColor);
  c.a = 255;
  Command clear;
  clear.kind = Command::Kind::Clear;
  clear.color = c;
  Emit(clear);
  DrawWorld();
  DrawLayers();
  drawn_ = true;
}

void SdlGraphics::Replay() {
  if (!recording() || replayed_ || !EnsureTarget()) return;
  for (const Command& cmd : commands_) Run(cmd);
  SDL_RenderFlush(renderer_);
  replayed_ = true;
}

void SdlGraphics::Render() {
  // Runs of the executable skip frames no screenshot keeps; a later screenshot draws the state
  // it finds (drawn_ false).
  if (recording() && !Engine::Get().config().drawEveryFrame && !PeriodicDue()) {
    drawn_ = false;
    return;
  }
  DrawFrame();
  PeriodicScreenshot();
}

bool SdlGraphics::SaveScreenshot(const std::string& path) { return WritePng(path, !offscreen_ || !drawn_); }

bool SdlGraphics::PeriodicDue() const {
  const EngineConfig& c = Engine::Get().config();
  return c.screenshotEvery > 0 && !c.screenshotDir.empty() &&
         Engine::Get().frameCount() % static_cast<uint64_t>(c.screenshotEvery) == 0;
}

void SdlGraphics::PeriodicScreenshot() {
  if (!PeriodicDue()) return;
  const EngineConfig& c = Engine::Get().config();
  const uint64_t frame = Engine::Get().frameCount();
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
  WritePng((std::filesystem::path(c.screenshotDir) / name).string(), false);
}

bool SdlGraphics::WritePng(const std::string& path, bool redraw) {
  if (!EnsureTarget()) {
    Log::Error("screenshot " + path + ": no renderer");
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (redraw) DrawFrame();
  Replay();
  SDL_RenderFlush(renderer_);
  SDL_Surface* shot = surface_;
  if (!offscreen_) {
    int w = width(), h = height();
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
      Log::Error("screenshot " + path + ": " + SDL_GetError());
      if (shot) SDL_FreeSurface(shot);
      return false;
    }
  }
  std::string error;
  // Both targets are RGBA32 (bytes R, G, B, A).
  bool ok = PngWriter::Write(path, shot->w, shot->h, static_cast<const uint8_t*>(shot->pixels), shot->pitch, error);
  if (!ok) Log::Error("screenshot " + path + ": " + error);
  if (shot != surface_) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace hr

// A record of one frame's SDL draw calls, in order, with the texture state each
// call used. Replaying it on the same renderer repeats the frame exactly through
// plain SDL calls, which is the yardstick for the renderer's own cost.
#pragma once
#include <SDL.h>

#include <vector>

namespace engine::sdl {

struct DrawCall {
  enum Kind { Clear, Fill, Copy, CopyEx, Geometry } kind = Copy;
  SDL_Texture* texture = nullptr;
  bool hasSrc = false;
  SDL_Rect src{};
  SDL_FRect dst{};  // Fill: the rect (w <= 0 for the whole target)
  double angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color{255, 255, 255, 255};  // texture colour and alpha mod, or the fill colour
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  // A sprite as placed before any shortcut: its exact turn and its asked-for size.
  bool sprite = false;
  double turn = 0;
  SDL_FRect asked{};
};

struct DrawLog {
  std::vector<DrawCall> calls;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  void Reset() {
    calls.clear();
    vertices.clear();
    indices.clear();
  }
  // Issues every call again on `renderer` (which owns the logged textures).
  void Replay(SDL_Renderer* renderer) const;
  // Issues one logged call (its vertices come from this log).
  void Issue(SDL_Renderer* renderer, const DrawCall& call) const;
  // Applies a call's texture or draw state before issuing it.
  static void ApplyState(SDL_Renderer* renderer, const DrawCall& call);
};

}  // namespace engine::sdl

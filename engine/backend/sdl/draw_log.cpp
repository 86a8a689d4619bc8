/*
 * Replays recorded draw calls on an SDL renderer in the order they are stored. Colour and blend
 * settings persist in SDL between calls, so ApplyState sets them again from the call's own record,
 * on the texture if it has one and otherwise on the renderer.
 */
#include "engine/backend/sdl/draw_log.h"

namespace engine::sdl {

void DrawLog::ApplyState(SDL_Renderer* renderer, const DrawCall& c) {
  if (c.texture) {
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    SDL_SetTextureBlendMode(c.texture, c.blend);
  } else {
    SDL_SetRenderDrawBlendMode(renderer, c.blend);
    SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
  }
}

void DrawLog::Replay(SDL_Renderer* renderer) const {
  for (const DrawCall& c : calls) Issue(renderer, c);
}

void DrawLog::Issue(SDL_Renderer* renderer, const DrawCall& c) const {
  switch (c.kind) {
    case DrawCall::Clear:
      SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderClear(renderer);
      break;
    case DrawCall::Fill:
      ApplyState(renderer, c);
      // A null rectangle makes SDL fill the whole target, so a width of 0 or less means a full
      // fill.
      SDL_RenderFillRectF(renderer, c.dst.w > 0 ? &c.dst : nullptr);
      break;
    case DrawCall::Copy:
      ApplyState(renderer, c);
      SDL_RenderCopyF(renderer, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst);
      break;
    case DrawCall::CopyEx:
      ApplyState(renderer, c);
      SDL_RenderCopyExF(renderer, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst, c.angle, nullptr, c.flip);
      break;
    case DrawCall::Geometry:
      if (c.texture) ApplyState(renderer, c);
      // Calls share the two pools, and a call's indices count from its own firstVertex, so index 0
      // is vertices[firstVertex].
      SDL_RenderGeometry(renderer, c.texture, vertices.data() + c.firstVertex, c.vertexCount,
                         indices.data() + c.firstIndex, c.indexCount);
      break;
  }
}

}  // namespace engine::sdl

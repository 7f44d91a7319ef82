/*
 * Binds the render components to the type registry, so that their members can be reached by name.
 * Each chain starts with a type name and adds to it: Field takes a plain data member, Property a
 * getter with a setter, ReadOnly a getter alone, and Op a method. The compiler checks the member
 * pointers but not the strings, so renaming a C++ member leaves its registered name as it was.
 */
#include "platform/render/render_types.h"

#include "platform/render/backdrop.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/type_builder.h"

namespace platform {

void RegisterRenderTypes(TypeRegistry& registry) {
  Register<Backdrop>(registry, "Backdrop")
      .Field("surfaceColor", &Backdrop::surfaceColor)
      .Field("deepColor", &Backdrop::deepColor)
      .Field("fullDepth", &Backdrop::fullDepth);
  // clearMode goes through its accessor pair, while the other camera entries are bound straight to
  // data members.
  Register<Camera>(registry, "Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("aspect", &Camera::aspect)
      .Field("cullingMask", &Camera::cullingMask)
      .Property("clearMode", &Camera::GetClearMode, &Camera::SetClearMode)
      .Field("targetTexture", &Camera::targetTexture)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("main", &Camera::main);
  // Reading paintedShare first lays the strokes still pending. Stroke is not registered, so
  // through these names the picture can be wiped but not painted.
  Register<RenderTexture>(registry, "RenderTexture")
      .Field("width", &RenderTexture::width)
      .Field("height", &RenderTexture::height)
      .ReadOnly("paintedShare", &RenderTexture::paintedShare)
      .Op("Clear", &RenderTexture::Clear);
  Register<LineRenderer>(registry, "LineRenderer")
      .Field("positions", &LineRenderer::positions)
      .Field("width", &LineRenderer::width)
      .Field("color", &LineRenderer::color)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount);
  Register<ParticleSystem>(registry, "ParticleSystem")
      .Field("count", &ParticleSystem::count)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("speed", &ParticleSystem::speed)
      .Field("size", &ParticleSystem::size)
      .Field("color", &ParticleSystem::color)
      .Field("sprite", &ParticleSystem::sprite)
      .ReadOnly("isPlaying", &ParticleSystem::isPlaying)
      .ReadOnly("playCount", &ParticleSystem::playCount)
      .Op("Play", &ParticleSystem::Play)
      .Op("Stop", &ParticleSystem::Stop);
  // pointCount is the size of the point list, so it has no setter; Clear empties that list.
  Register<TrailRenderer>(registry, "TrailRenderer")
      .Field("time", &TrailRenderer::time)
      .Field("width", &TrailRenderer::width)
      .Field("color", &TrailRenderer::color)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .ReadOnly("pointCount", &TrailRenderer::pointCount)
      .Op("Clear", &TrailRenderer::Clear);
}

}  // namespace platform

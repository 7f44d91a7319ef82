/*
 * Binds string names to members of the UI and animation components, so that a registry can reach
 * them by name. Each chain starts from a type's name and adds members one by one: a plain field by
 * its member pointer, a property by a getter and setter, so that writing it runs the setter's
 * code. RegisterEngineTypes runs this list first, then those of physics, render and audio, all on
 * the same registry.
 */
#include "platform/platform_types.h"

#include "platform/anim/pose_anchor.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_types.h"
#include "platform/physics2d/physics2d_types.h"
#include "platform/render/render_texture.h"
#include "platform/render/render_types.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

void RegisterPlatformTypes(TypeRegistry& registry) {
  Register<RectTransform>(registry, "RectTransform")
      .Field("size", &RectTransform::size)
      .Field("pivot", &RectTransform::pivot);
  Register<Image>(registry, "Image")
      .Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Property("raycastTarget", &Image::raycastTarget, &Image::SetRaycastTarget)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("textureOffset", &Image::textureOffset)
      .Field("cutoutMask", &Image::cutoutMask);
  // `text` and `raycastTarget` go through setters; the rest, such as `fontSize`, are bound as bare
  // members, so no Text method is named to hear of a write to them.
  Register<Text>(registry, "Text")
      .Property("text", &Text::text, &Text::SetText)
      .Field("color", &Text::color)
      .Property("raycastTarget", &Text::raycastTarget, &Text::SetRaycastTarget)
      .Field("fontSize", &Text::fontSize)
      .Field("align", &Text::align)
      .Field("bold", &Text::bold)
      .Field("outlineColor", &Text::outlineColor)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("fitToBox", &Text::fitToBox)
      .Field("minFontSize", &Text::minFontSize);
  // A disabled button takes no press: the tutorial locks buttons that way.
  Register<Button>(registry, "Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Property("enabled", &Component::enabled, &Component::SetEnabled);
  // Binds `alpha` alone: in this function only Button's chain names `enabled`, so a type that
  // needs it must add the property itself.
  Register<CanvasGroup>(registry, "CanvasGroup").Field("alpha", &CanvasGroup::alpha);
  Register<SkeletonAnimation>(registry, "SkeletonAnimation")
      .Field("animation", &SkeletonAnimation::animation)
      .Field("looping", &SkeletonAnimation::looping)
      .Field("spritePrefix", &SkeletonAnimation::spritePrefix);
  Register<PoseAnchor>(registry, "PoseAnchor")
      .Field("skeleton", &PoseAnchor::skeleton)
      .Field("poses", &PoseAnchor::poses)
      .Field("positions", &PoseAnchor::positions);
}

void RegisterEngineTypes(TypeRegistry& registry) {
  // All four calls share one registry; a new family of components needs its own call here to be
  // covered by this entry point.
  RegisterPlatformTypes(registry);
  RegisterPhysics2DTypes(registry);
  RegisterRenderTypes(registry);
  RegisterAudioTypes(registry);
}

}  // namespace platform

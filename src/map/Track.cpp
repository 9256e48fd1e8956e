/*
 * Registers a link's data fields and switches its highlight by enabling or disabling the Image on
 * its object, if there is one.
 */
#include "map/Track.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace hr {

HR_REGISTER_COMPONENT(Track, Component) {
  t.Field("TrackWeight", &Track::TrackWeight);
  t.Field("TrackID", &Track::TrackID);
  t.Field("SceneryID", &Track::SceneryID);
}

void Track::Show(bool visible) {
  if (Image* image = gameObject().GetComponent<Image>()) image->SetEnabled(visible);
}

}  // namespace hr

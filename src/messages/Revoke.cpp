/*
 * Gives the panel's confirm button a registered operation that loads the map scene through
 * GamePlay.
 */
#include "messages/Revoke.h"

#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(Revoke, Component) { t.Op("LoadScene", &Revoke::LoadScene); }

void Revoke::LoadScene() { GamePlay::LoadScene(SceneList::kMap, SceneList::kMapNumber); }

}  // namespace hr

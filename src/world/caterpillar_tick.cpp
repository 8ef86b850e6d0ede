// The caterpillar pass and one caterpillar's tick: the order of the steps.

#include "settings/settings.h"
#include "world/caterpillar.h"
#include "world/caterpillar_steps.h"
#include "world/world_instance.h"

void UpdateCaterpillars() {
  MaybeSpawnCaterpillar();

  // A newborn is updated in the tick of its birth; a finished one leaves without skipping the
  // one behind it.
  std::size_t i = 0;
  while (i < World.CaterpillarList.size()) {
    UpdateCaterpillar(*World.CaterpillarList[i]);
    if (World.CaterpillarList[i]->Finished)
      World.CaterpillarList.Remove(i);
    else
      ++i;
  }
}

void UpdateCaterpillar(TWaz& c) {
  if (c.DyingCounter == 0) UpdateBehaviour(c);
  UpdateBody(c);
  if (CurrentSettings.Kolizje) CollideCaterpillars(c);
  AgeAndDie(c);
}

/*
 * Enters the UI component types in the registry under their names and sets up the resources they
 * draw with in the store. The two functions share no state, so neither depends on the other having
 * run.
 */
#include "engine/ui/ui_module.h"

#include "engine/core/reflection.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/column_layout.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/font.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/orientation_switch.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace engine {

// Each name here matches its class; a new UI component needs its own line to be registered with
// the rest.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas");
  registry.Register<LayoutRect>("LayoutRect");
  registry.Register<FadeGroup>("FadeGroup");
  registry.Register<Animator>("Animator");
  registry.Register<Text>("Text");
  registry.Register<Image>("Image");
  registry.Register<Button>("Button");
  registry.Register<ScrollView>("ScrollView");
  registry.Register<GridLayout>("GridLayout");
  registry.Register<ColumnLayout>("ColumnLayout");
  registry.Register<OrientationSwitch>("OrientationSwitch");
  registry.Register<RectMask>("RectMask");
}

void RegisterUiLoaders(ResourceStore& store) {
  // A Text with no font loads the default one through the store, so this belongs before the first
  // label is built.
  RegisterFontLoader(store);
  AddRoundedMask(store);
}

}  // namespace engine

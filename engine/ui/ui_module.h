#pragma once

namespace engine {

class ComponentRegistry;
class ResourceStore;

// Canvas, LayoutRect, FadeGroup, Animator, Text, Image, Button, ScrollView, GridLayout,
// RectMask.
void RegisterUiComponents(ComponentRegistry& registry);

// The .ttf font loader.
void RegisterUiLoaders(ResourceStore& store);

}  // namespace engine

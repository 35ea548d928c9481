// What scripts and the snapshot ask of the panels: the names of the shown
// ones, and where on screen a named element of a shown panel sits.
// Reads the registry; changes nothing.
#pragma once
#include <string>
#include <vector>

namespace PanelQuery {
// Shown panels, in registration order.
std::vector<std::string> ShownPanels();
// "PANEL/ELEMENT" (the element by name or by path under the panel's root):
// its centre in screen fractions from the top left. False, with the reason,
// when the panel is not shown or the element is missing or hidden.
bool FindElement(const std::string& path, float& x, float& y, std::string& why);
}  // namespace PanelQuery

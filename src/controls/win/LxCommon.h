#pragma once
// Window helpers shared by the skinned forms and the program.

namespace lx {

// Makes the application's hidden window a tool window (and no application window), so that the task bar shows
// the main form's button and not the hidden window's.
void SetToolWindowStyle();

}  // namespace lx

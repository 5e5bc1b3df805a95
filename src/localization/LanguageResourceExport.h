#pragma once
// The developer switches "MakeLangRes" and "MakeFormRes", which write an XML description of the program's forms
// for translators and end the program.
//
// The export is not built yet: until it is, the check finds no export to run and start-up goes on.

namespace lx {

// Runs the export when a switch asks for one, shows where it was written and ends the program; returns otherwise.
void CheckLanguageResourceExport();

}  // namespace lx

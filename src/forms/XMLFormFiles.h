#pragma once
// Designs from XML form files: a form of class TMyForm takes its design from "TMyForm.xfm" files in a folder, the
// files of its ancestors' classes below a stop class first, each read over the earlier ones. A form base class
// puts such folders among its design sources (TCustomForm::DesignSources) ahead of the stored designs.

#include <string>

#include "rtl/DesignSource.h"

namespace lx {

// Reads the file into the component (TXMLReader: LoadFile, then ReadRootComponent); false when the file is
// missing or holds no form.
bool LoadXMLForm(const std::u16string& fileName, TComponent& component);

struct TXMLFormChainResult {
    bool Read = false;
    std::u16string LastFileName;  // the last file read
};

// Reads "<folder>/<Class>.xfm" for every class of the form's chain below stopClass, from the one nearest the stop
// class down to the form's own class, all into the form, in one group load (the components read are told that
// loading finished once, after the last file). Errors in a file end the load (EXmlFormError), and so does a
// design that leaves out a component that the form publishes as a field (or gives it another class).
TXMLFormChainResult LoadXMLFormChain(TComponent& form, TClass stopClass, const std::u16string& folder);

// A design source over LoadXMLFormChain in that folder.
TDesignSource XmlFormDesigns(std::u16string folder, TClass stopClass);

}  // namespace lx

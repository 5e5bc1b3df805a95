#pragma once
// The exported functions of ZrUtilities.dll, as callers see them (standard calling convention, names undecorated
// through the module-definition file).

#include "foundation/win/Win32.h"

extern "C" {

// Deciphers a settings value (an enciphered text in the system's ANSI code page) into output, as text in the
// same code page. output always receives a NUL-terminated text within outputSize bytes; it is empty, and the
// result FALSE, when the input is not a value enciphered under the library's key or the text does not fit or
// cannot be written in the code page.
BOOL __stdcall DecryptString(char* output, int outputSize, const char* input);

// Opens a web or mail address (http, https, mailto) with the user's default program; anything else is refused
// and nothing runs. flag is reserved: every value opens the address the same way. TRUE when the shell took it.
BOOL __stdcall ZrOpenURLW(const wchar_t* address, int flag);

}  // extern "C"

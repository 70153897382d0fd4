// Registers the language manager, the language buttons and the font assets with the content
// loader.
#pragma once

void RegisterLocalizationTypes();

// Registers the characters' component types with the content loader.
#pragma once

void RegisterCharactersTypes();

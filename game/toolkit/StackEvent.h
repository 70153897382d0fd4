// A GenericStackEvent without arguments.
#pragma once

#include "game/toolkit/GenericStackEvent.h"

class StackEvent : public GenericStackEvent<> {};

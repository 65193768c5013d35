#include "app/screens.h"

Screens& Screens::get() {
    static Screens screens;
    return screens;
}

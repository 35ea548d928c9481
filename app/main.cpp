#include "engine/core/Log.h"

int main() {
    engine::Log::Info("Last Street");
    return 0;
}

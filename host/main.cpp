#include "engine.h"
#include "main/korvel_app.h"
#include "native_channel.h"

int main(int argc, char **argv)
{
    Engine engine(argc, argv);
    NativeChannel::registerWith(engine.registrar());
    return korvelAppRun(engine, engine.arguments());
}

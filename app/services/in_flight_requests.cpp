#include "services/in_flight_requests.h"

namespace {
int inFlight = 0;
}

int InFlightRequests::count()
{
    return inFlight;
}

InFlightRequests::Scope::Scope()
{
    ++inFlight;
}

InFlightRequests::Scope::~Scope()
{
    --inFlight;
}

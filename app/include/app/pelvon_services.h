// Hands the services to PelvonUtility (host/ cannot name them itself): their start-up, the
// lifecycle listeners in the order tracking, ads, registration, and the links between them.
// Call once at start, before PelvonUtility::initPelvonServices.
#pragma once

void installPelvonServices();

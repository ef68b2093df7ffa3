#include "services/local_services.h"

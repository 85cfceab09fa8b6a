#include "info/InformationPages.h"

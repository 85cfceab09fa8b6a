#include "telescope/MyIndi.h"

MyIndi &MyIndi::Instance()
{
    static MyIndi instance;
    return instance;
}

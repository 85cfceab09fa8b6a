#include "telescope/MyIndi.h"

MyIndi &MyIndi::Instance()
{
    static MyIndi instance;
    return instance;
}

bool MyIndi::GetRaDec(double &, double &) const
{
    return false;
}

bool MyIndi::IsSlewing() const
{
    return false;
}

bool MyIndi::Goto(double, double, double, double)
{
    return false;
}

bool MyIndi::CanSync() const
{
    return false;
}

bool MyIndi::Sync(double, double, double, double)
{
    return false;
}

// The resource bundles are attached to this library by qt_add_resources; this
// translation unit only gives the library a body.
namespace orvalon3
{
int resourcesAnchor = 0;
}

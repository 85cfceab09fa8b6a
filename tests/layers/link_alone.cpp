// Entry of the per-layer link checks: each layer library is linked whole into
// an executable of its own with nothing but the libraries it declares, so that
// a call into a layer above (or a library it forgot to name) fails the link.
int main()
{
    return 0;
}

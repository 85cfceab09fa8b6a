// The solar-system layer library; its passes are members of render3D and
// classes of their own in the other files of this folder.

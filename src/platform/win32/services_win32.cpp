// Win32 implementations of the platform seam.

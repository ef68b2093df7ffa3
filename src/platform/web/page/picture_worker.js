// Decodes pictures away from the page's thread. Each message brings a file and the options for createImageBitmap(),
// and gets back its pixels, as they are before alpha is multiplied in, or what went wrong.
onmessage = async ({ data: { id, blob, options } }) => {
  try {
    const bitmap = await createImageBitmap(blob, options);
    const { width, height } = bitmap;
    const context = new OffscreenCanvas(width, height).getContext('2d');
    context.drawImage(bitmap, 0, 0);
    bitmap.close();
    const pixels = context.getImageData(0, 0, width, height).data.buffer;
    postMessage({ id, width, height, pixels }, [pixels]);
  } catch (error) {
    postMessage({ id, error: String(error) });
  }
};

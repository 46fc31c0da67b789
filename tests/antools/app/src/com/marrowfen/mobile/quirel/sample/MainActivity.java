package com.marrowfen.mobile.quirel.sample;

import android.app.Activity;
import android.content.Intent;
import android.graphics.Bitmap;
import android.graphics.BitmapFactory;
import android.graphics.Color;
import android.graphics.Shader;
import android.graphics.drawable.BitmapDrawable;
import android.graphics.drawable.Drawable;
import android.os.Bundle;
import android.text.Html;
import android.util.Log;
import android.view.View;
import android.view.ViewGroup;
import android.view.Window;
import android.widget.AdapterView;
import android.widget.ArrayAdapter;
import android.widget.BaseAdapter;
import android.widget.ImageView;
import android.widget.LinearLayout;
import android.widget.ListView;
import android.widget.ScrollView;
import android.widget.TextView;
import java.io.IOException;
import java.io.InputStream;

/** A reader-like activity: compiles only if the API stubs carry what such an app uses. */
public class MainActivity extends Activity implements AdapterView.OnItemClickListener {
    private static final String TAG = "SampleReader";
    private static final String EXTRA_CHAPTER = "chapter";

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        getWindow().setFlags(0, 0);
        setTitle(getPackageName());
        int chapter = getIntent().getIntExtra(EXTRA_CHAPTER, -1);
        LinearLayout root = new LinearLayout(this);
        root.setOrientation(LinearLayout.VERTICAL);
        root.setBackgroundDrawable(background());
        if (chapter < 0) {
            ListView list = new ListView(this);
            list.setAdapter(new ArrayAdapter<String>(this, android.R.layout.simple_list_item_1,
                    new String[] {"One", "Two"}));
            list.setOnItemClickListener(this);
            root.addView(list, new LinearLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT,
                    ViewGroup.LayoutParams.MATCH_PARENT));
        } else {
            ScrollView scroll = new ScrollView(this);
            TextView text = new TextView(this);
            text.setTextColor(Color.WHITE);
            text.setText(Html.fromHtml("<b>" + getResources().getString(R.string.chapter) + "</b> " + chapter));
            scroll.addView(text);
            ImageView image = new ImageView(this);
            image.setScaleType(ImageView.ScaleType.FIT_CENTER);
            root.addView(image);
            root.addView(scroll);
        }
        setContentView(root);
        View first = findViewById(android.R.id.list);
        Log.i(TAG, "created " + (first != null) + " " + Window.FEATURE_NO_TITLE);
    }

    private Drawable background() {
        try (InputStream in = getAssets().open("background.png")) {
            Bitmap bitmap = BitmapFactory.decodeStream(in);
            BitmapDrawable drawable = new BitmapDrawable(getResources(), bitmap);
            drawable.setTileModeXY(Shader.TileMode.REPEAT, Shader.TileMode.REPEAT);
            return drawable;
        } catch (IOException e) {
            Log.w(TAG, "no background", e);
            return null;
        }
    }

    @Override
    public void onItemClick(AdapterView<?> parent, View view, int position, long id) {
        Intent intent = new Intent(this, MainActivity.class);
        intent.putExtra(EXTRA_CHAPTER, position);
        startActivity(intent);
    }

    /** An adapter of the kind a table of contents uses. */
    static class ChapterAdapter extends BaseAdapter {
        private final String[] titles;

        ChapterAdapter(String[] titles) {
            this.titles = titles;
        }

        @Override
        public int getCount() {
            return titles.length;
        }

        @Override
        public Object getItem(int position) {
            return titles[position];
        }

        @Override
        public long getItemId(int position) {
            return position;
        }

        @Override
        public View getView(int position, View convertView, ViewGroup parent) {
            TextView view = convertView instanceof TextView ? (TextView) convertView
                    : new TextView(parent.getContext());
            view.setText(titles[position]);
            return view;
        }
    }
}
